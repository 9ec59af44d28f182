#include "platform/pad_arrival.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The browser's pads with a button down, by the name SDL gives a pad there
// (the pad's id, spaces trimmed and runs of them made one).
EM_JS(int, browser_pad_button_down, (const char* name, int button), {
    var wanted = UTF8ToString(name);
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; i++) {
        var pad = pads[i];
        if (!pad || !pad.connected || String(pad.id).trim().replace(/ +/g, ' ') !== wanted) continue;
        var state = pad.buttons[button];
        if (state && (typeof state === 'object' ? state.pressed : state === 1)) return 1;
    }
    return 0;
});

bool joystick_button_down_on_arrival(SDL_Joystick& joystick, int button) {
    const char* name = SDL_JoystickName(&joystick);
    return name != nullptr && browser_pad_button_down(name, button) != 0;
}
#else
bool joystick_button_down_on_arrival(SDL_Joystick& joystick, int button) {
    return SDL_JoystickGetButton(&joystick, button) != 0;
}
#endif
