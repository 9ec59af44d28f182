#include "scoring/score.h"

#include <cmath>

namespace {

constexpr SDL_Color kTextColour{255, 255, 255, 255};
constexpr int kWindowCentreX = 245;

void draw_text_centred(GameState& state, const std::string& text, int centre_y) {
    SurfacePtr rendered(TTF_RenderUTF8_Blended(state.game_font.get(), text.c_str(), kTextColour));
    if (!rendered) return;
    draw_at(*state.screen, *rendered, rect_from_centre(*rendered, kWindowCentreX, centre_y));
}

}  // namespace

std::string whole_part(double value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

void score_display(GameState& state, const std::string& state_name) {
    if (state_name == "main_game") {
        draw_text_centred(state, whole_part(state.score), kScoreTextY);
    } else if (state_name == "game_over") {
        draw_text_centred(state, "Score: " + whole_part(state.score), kScoreTextY);
        draw_text_centred(state, "High score: " + whole_part(state.high_score), kHighScoreTextY);
    }
}

double update_score(double score, double high_score) { return score > high_score ? score : high_score; }
