#include "scoring/score.h"

#include <cmath>

namespace {

constexpr SDL_Color kTextColour{255, 255, 255, 255};
constexpr int kWindowCentreX = 245;

// The same words in the same font come out as the same pixels, so a line is
// rendered again only when its words change (the score's whole part changes
// once every hundred frames).
void draw_text_centred(GameState& state, RenderedText& line, const std::string& text, int centre_y) {
    if (!line.picture || line.text != text) {
        line.picture.reset(TTF_RenderUTF8_Blended(state.game_font.get(), text.c_str(), kTextColour));
        line.text = text;
        if (!line.picture) return;
        SDL_SetSurfaceRLE(line.picture.get(), 1);
    }
    draw_at(*state.screen, *line.picture, rect_from_centre(*line.picture, kWindowCentreX, centre_y));
}

}  // namespace

std::string whole_part(double value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

void score_display(GameState& state, const std::string& state_name, double score) {
    if (state_name == "main_game") {
        draw_text_centred(state, state.text_lines[0], whole_part(score), kScoreTextY);
    } else if (state_name == "game_over") {
        draw_text_centred(state, state.text_lines[0], "Score: " + whole_part(score), kScoreTextY);
        draw_text_centred(state, state.text_lines[1], "High score: " + whole_part(state.high_score), kHighScoreTextY);
    }
}

double update_score(double score, double high_score) { return score > high_score ? score : high_score; }
