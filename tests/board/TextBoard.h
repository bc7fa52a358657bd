// A board drawn as text for the rule tests: rows listed top first, one character per cell.
//   '.' empty cell   '#' hole   r y b g blocks (codes 1-4)   R a red block of another code (31)
//   h v e j specials (5 6 7 8)   q balloon (12)   w crate (13)   W two-layer crate (14)   d duck (18)
//   p cover (15; lies on the cell, which is then empty)
#pragma once

#include "board/rules/BoardQuery.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace board::test {

inline const Row* Catalogue(char c) {
    struct Def {
        int code;
        const char* type;
        int upper;
    };
    static const std::map<char, Def> defs = {
        {'r', {1, "red", 0}},  {'y', {2, "yellow", 0}}, {'b', {3, "blue", 0}},  {'g', {4, "green", 0}},
        {'R', {31, "red", 0}}, {'h', {5, "h", 0}},      {'v', {6, "v", 0}},     {'e', {7, "e", 0}},
        {'j', {8, "j", 0}},    {'q', {12, "qq", 0}},    {'w', {13, "wood", 0}}, {'W', {14, "wood", 13}},
        {'d', {18, "yz", 0}},  {'p', {15, "qp", 0}},
    };
    static std::map<char, std::unique_ptr<Row>> rows;
    auto it = defs.find(c);
    if (it == defs.end()) return nullptr;
    auto& row = rows[c];
    if (!row) {
        row = std::make_unique<Row>();
        row->Code = it->second.code;
        row->ID = it->second.code;
        row->ResName = std::string("sprite_") + c;
        row->EleType = it->second.type;
        row->UpperCode = it->second.upper;
    }
    return row.get();
}

class TextBoard : public BoardQuery {
public:
    explicit TextBoard(std::vector<std::string> rowsTopFirst) : text_(std::move(rowsTopFirst)) {}
    int sizeX() const override { return text_.empty() ? 0 : static_cast<int>(text_[0].size()); }
    int sizeY() const override { return static_cast<int>(text_.size()); }
    char At(int x, int y) const { return CheckInArea(x, y) ? text_[text_.size() - 1 - y][x] : '#'; }
    void Set(int x, int y, char c) { text_[text_.size() - 1 - y][x] = c; }
    bool Exists(int x, int y) const override { return At(x, y) != '#'; }
    const Row* Ele(int x, int y) const override {
        const char c = At(x, y);
        return c == 'p' ? nullptr : Catalogue(c);
    }
    bool Blocked(int x, int y) const override {
        for (const Cell c : blocked)
            if (c == Cell{x, y}) return true;
        return false;
    }
    std::vector<Cell> blocked;

private:
    std::vector<std::string> text_;
};

} // namespace board::test
