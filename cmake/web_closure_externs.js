/**
 * @fileoverview Names the closure compiler must keep in the page's game
 * script: the properties of SDL's audio object (Module.SDL2), which the page
 * (web/page/sound.js) builds and reads by name, and SDL's own sound code
 * reads and writes in the script the compiler minifies.
 * @externs
 */
/** @type {Object} */
var HookfinSdl2Names = {};
HookfinSdl2Names.audioContext;
HookfinSdl2Names.audio;
HookfinSdl2Names.capture;
HookfinSdl2Names.buildAudioOutput;
HookfinSdl2Names.currentOutputBuffer;
HookfinSdl2Names.scriptProcessorNode;
HookfinSdl2Names.currentCaptureBuffer;
HookfinSdl2Names.mediaStreamNode;
HookfinSdl2Names.silenceBuffer;
HookfinSdl2Names.silenceTimer;
HookfinSdl2Names.stream;
