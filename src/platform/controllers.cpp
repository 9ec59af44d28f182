#include "platform/controllers.h"

namespace {

// SDL's names follow the Xbox layout; on other pads they are the buttons in
// the same places.
constexpr SDL_GameControllerButton kPressButtons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                      SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                                                      SDL_CONTROLLER_BUTTON_START};

void open_controller(OpenControllers& controllers, int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    GameControllerPtr pad{SDL_GameControllerOpen(device_index)};
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()));
    // Opening a pad already open hands back the same pad with one more
    // reference: `pad` then gives that reference back as it goes.
    controllers.emplace(id, std::move(pad));
}

}  // namespace

bool is_controller_press(const SDL_Event& event) {
    if (event.type != SDL_CONTROLLERBUTTONDOWN) return false;
    for (const SDL_GameControllerButton button : kPressButtons)
        if (event.cbutton.button == button) return true;
    return false;
}

bool is_controller_change(const SDL_Event& event) {
    return event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED;
}

void track_controller(OpenControllers& controllers, const SDL_Event& event) {
    // An arrival names the pad by its device index, a departure by the
    // instance id it was opened under.
    if (event.type == SDL_CONTROLLERDEVICEADDED) open_controller(controllers, event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) controllers.erase(event.cdevice.which);
}
