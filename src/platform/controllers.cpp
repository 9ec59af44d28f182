#include "platform/controllers.h"

#include "platform/pad_arrival.h"

namespace {

// SDL's names follow the Xbox layout; on other pads they are the buttons in
// the same places.
constexpr SDL_GameControllerButton kPressButtons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                      SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                                                      SDL_CONTROLLER_BUTTON_START};

bool is_press_button(int button) {
    for (const SDL_GameControllerButton press : kPressButtons)
        if (button == press) return true;
    return false;
}

// The press buttons of a pad just opened that are down already.
std::set<int> press_buttons_down(const OpenPad& pad) {
    std::set<int> down;
    if (pad.controller) {
        SDL_GameController* controller = pad.controller.get();
        for (const SDL_GameControllerButton button : kPressButtons) {
            const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller, button);
            if (SDL_GameControllerGetButton(controller, button) != 0 ||
                (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON &&
                 joystick_button_down_on_arrival(*SDL_GameControllerGetJoystick(controller), bind.value.button)))
                down.insert(button);
        }
    } else {
        for (int button = 0; button < SDL_JoystickNumButtons(pad.joystick.get()); ++button)
            if (joystick_button_down_on_arrival(*pad.joystick, button)) down.insert(button);
    }
    return down;
}

// Opens the pad at `device_index` as a game controller, or as a joystick
// where `as_controller` is false; true when it arrives with a press
// button down, which is a press.
bool open_pad_and_take_press(OpenControllers& controllers, int device_index, bool as_controller) {
    OpenPad pad;
    SDL_Joystick* joystick = nullptr;
    if (as_controller) {
        pad.controller.reset(SDL_GameControllerOpen(device_index));
        if (pad.controller) joystick = SDL_GameControllerGetJoystick(pad.controller.get());
    } else {
        pad.joystick.reset(SDL_JoystickOpen(device_index));
        joystick = pad.joystick.get();
    }
    if (joystick == nullptr) return false;
    pad.counted_on_arrival = press_buttons_down(pad);
    pad.opened_at_ms = SDL_GetTicks();
    const bool pressed = !pad.counted_on_arrival.empty();
    // Opening a pad already open hands back the same pad with one more
    // reference: `pad` then gives that reference back as it goes.
    const bool opened = controllers.emplace(SDL_JoystickInstanceID(joystick), std::move(pad)).second;
    return opened && pressed;
}

// Keeps the moment a game controller's Back and Start went down together.
void note_back_and_start(OpenPad& pad, int button, bool down, Uint32 timestamp) {
    if (button == SDL_CONTROLLER_BUTTON_BACK) pad.back_down = down;
    else if (button == SDL_CONTROLLER_BUTTON_START) pad.start_down = down;
    else return;
    if (!(pad.back_down && pad.start_down)) pad.back_and_start_since_ms.reset();
    else if (!pad.back_and_start_since_ms) pad.back_and_start_since_ms = timestamp;
}

// A button of an open pad going down (true) or up: a press
// unless the pad is a game controller heard as a joystick, or the button
// was counted as the pad arrived.
bool take_button(OpenControllers& controllers, const SDL_Event& event, bool as_controller) {
    const SDL_JoystickID id = as_controller ? event.cbutton.which : event.jbutton.which;
    const int button = as_controller ? event.cbutton.button : event.jbutton.button;
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_JOYBUTTONDOWN;
    const auto found = controllers.find(id);
    if (found == controllers.end()) return false;
    OpenPad& pad = found->second;
    if (as_controller != static_cast<bool>(pad.controller)) return false;
    if (as_controller) note_back_and_start(pad, button, down, event.common.timestamp);
    if (as_controller && !is_press_button(button)) return false;
    // Once it changes, a button counted on arrival is as any other (a
    // browser reports no release of it either: SDL never knew it down).
    const bool counted = pad.counted_on_arrival.erase(button) != 0;
    return down && !(counted && SDL_TICKS_PASSED(pad.opened_at_ms, event.common.timestamp));
}

}  // namespace

bool is_controller_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        return true;
    default:
        return false;
    }
}

bool take_pad_event_as_press(OpenControllers& controllers, const SDL_Event& event) {
    switch (event.type) {
    // An arrival names the pad by its device index, a departure and a
    // button by the instance id it was opened under. A pad SDL maps arrives
    // twice, as a game controller and as a joystick; it is opened once, as
    // the game controller.
    case SDL_CONTROLLERDEVICEADDED:
        return open_pad_and_take_press(controllers, event.cdevice.which, true);
    case SDL_JOYDEVICEADDED:
        return !SDL_IsGameController(event.jdevice.which) && open_pad_and_take_press(controllers, event.jdevice.which, false);
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
        controllers.erase(event.type == SDL_JOYDEVICEREMOVED ? event.jdevice.which : event.cdevice.which);
        return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return take_button(controllers, event, true);
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        return take_button(controllers, event, false);
    default:
        return false;
    }
}

bool back_and_start_held(const OpenControllers& controllers, Uint32 now_ms) {
    for (const auto& open : controllers) {
        const std::optional<Uint32>& since = open.second.back_and_start_since_ms;
        if (since && SDL_TICKS_PASSED(now_ms, *since + kQuitHoldMs)) return true;
    }
    return false;
}
