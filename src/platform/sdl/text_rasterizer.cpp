#include "platform/sdl/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/display/software_renderer.h"
#include "platform/system/utf8.h"

namespace platform {

namespace {

constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kGutter = 2;  // pixels kept free at the box's edges

std::string askFontconfig() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(family)) == kFamily)
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

// Font files above this size are opened by path rather than read whole.
constexpr std::uintmax_t kLargestFontFile = 64u << 20;

struct FontKey {
  int pixels;
  bool bold;
  int outline;
  bool operator==(const FontKey& o) const = default;
};

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// One open font set to a size and style at a time. Opening the font again
// for every size would make the font engine's auto-hinter map the face's
// characters (tens of thousands in this font) again each time; set to
// another size, the open font keeps that map and draws the same pixels as
// a font opened at that size.
class OpenFont {
 public:
  TTF_Font* setTo(const FontKey& key, const std::vector<char>& bytes, const std::string& path) {
    if (!font_) return open(key, bytes, path);
    if (key == key_) return font_.get();
    if (key.pixels != key_.pixels && TTF_SetFontSize(font_.get(), key.pixels) != 0)
      throw std::runtime_error("cannot set the font to " + std::to_string(key.pixels) + " pixels: " + TTF_GetError());
    if (key.bold != key_.bold) TTF_SetFontStyle(font_.get(), key.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    if (key.outline != key_.outline) TTF_SetFontOutline(font_.get(), key.outline);
    key_ = key;
    return font_.get();
  }

 private:
  TTF_Font* open(const FontKey& key, const std::vector<char>& bytes, const std::string& path) {
    // Opened on the file's bytes read once: opened by path, each glyph would
    // cost the font engine a seek and a read of the file.
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, key.pixels, 0) : TTF_OpenFontIndex(path.c_str(), key.pixels, 0);
    if (!f) throw std::runtime_error("cannot open the font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (key.bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (key.outline > 0) TTF_SetFontOutline(f, key.outline);
    font_.reset(f);
    key_ = key;
    return f;
  }

  std::unique_ptr<TTF_Font, FontCloser> font_;
  FontKey key_{};
};

// The game's font: one open font for the letters and one for their
// outlines, since a text with an outline draws with both in turn.
class FontBook {
 public:
  static FontBook& instance() {
    static FontBook book;
    return book;
  }
  // The font set to `key`; valid until the next call for a key of the same
  // kind (with or without an outline).
  TTF_Font* font(const FontKey& key) { return (key.outline > 0 ? edges_ : letters_).setTo(key, bytes_, path_); }

 private:
  FontBook() : path_(findGameFont()), bytes_(readWholeFile(path_)) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  }
  // Empty when the file cannot be read; the font is then opened by path.
  static std::vector<char> readWholeFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kLargestFontFile) return {};
    std::vector<char> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
    return bytes;
  }
  std::string path_;
  std::vector<char> bytes_;  // outlives the fonts, which read it
  OpenFont letters_, edges_;
};

int widthOf(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool isWordChar(std::string_view unit) {
  return unit.size() == 1 && (std::isalnum(static_cast<unsigned char>(unit[0])) || unit[0] == '.' || unit[0] == '-' ||
                              unit[0] == '+' || unit[0] == '%' || unit[0] == '\'');
}

bool isOneOf(std::string_view unit, std::initializer_list<std::string_view> marks) {
  return std::find(marks.begin(), marks.end(), unit) != marks.end();
}

// Marks that may not begin a line.
bool isClosingPunctuation(std::string_view unit) {
  return isOneOf(unit, {"，", "。", "、", "；", "：", "！", "？", "）", "」", "』", "》", "】", "”", "’", "．", "…", "—",
                        "％", ",", ".", "!", "?", ";", ":", ")", "]", "%"});
}

// Marks that may not end a line.
bool isOpeningPunctuation(std::string_view unit) {
  return isOneOf(unit, {"（", "「", "『", "《", "【", "“", "‘", "(", "["});
}

bool endsInWordChar(const std::string& unit) {
  return !unit.empty() && isWordChar(std::string_view(unit).substr(unit.size() - 1));
}

// Breaks a paragraph into units that may not be split: Latin words and
// numbers stay whole, every other character (and every byte that begins
// none, see utf8.h) stands alone, except that closing punctuation goes with
// the unit before it and opening punctuation with the unit after it. A line therefore never begins with a closing mark:
// where one does not fit, the character before it moves down with it.
std::vector<std::string> unitsOf(std::string_view paragraph) {
  std::vector<std::string> units;
  std::string opening;  // opening marks waiting for the unit they open
  for (std::size_t i = 0; i < paragraph.size();) {
    const std::size_t n = utf8StepAt(paragraph, i).bytes;
    std::string_view unit = paragraph.substr(i, n);
    i += n;
    bool joinsLast =
        !units.empty() && (isClosingPunctuation(unit) || (isWordChar(unit) && endsInWordChar(units.back())));
    if (isOpeningPunctuation(unit)) {
      opening += unit;
      continue;
    }
    if (!opening.empty()) {
      units.push_back(opening + std::string(unit));
      opening.clear();
    } else if (joinsLast) {
      units.back() += unit;
    } else {
      units.emplace_back(unit);
    }
  }
  if (!opening.empty()) units.push_back(opening);
  return units;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

// A unit that begins a line but is wider than the line (a long number in a
// narrow box) is broken between its characters: every full piece becomes a
// line, and the rest is where the line goes on.
std::string brokenToFit(TTF_Font* font, const std::string& unit, int maxWidth, std::vector<std::string>& lines) {
  std::string piece;
  for (std::size_t i = 0; i < unit.size();) {
    const std::size_t n = utf8StepAt(unit, i).bytes;
    std::string longer = piece + unit.substr(i, n);
    if (!piece.empty() && widthOf(font, longer) > maxWidth) {
      lines.push_back(piece);
      longer = unit.substr(i, n);
    }
    piece = std::move(longer);
    i += n;
  }
  return piece;
}

void wrapParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth, std::vector<std::string>& lines) {
  std::string line;
  for (const auto& unit : unitsOf(paragraph)) {
    std::string candidate = line + unit;
    if (widthOf(font, candidate) <= maxWidth) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) lines.push_back(trimmed(line));
    line = unit == " " ? std::string() : brokenToFit(font, unit, maxWidth, lines);
  }
  lines.push_back(trimmed(line));
}

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, const TextFormat& format, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view paragraph(text.data() + start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (format.wrap)
      wrapParagraph(font, paragraph, width - 2 * kGutter, lines);
    else
      lines.emplace_back(paragraph);
    start = end + 1;
  }
  return lines;
}

double luminance(std::uint32_t c) { return (0.3 * redOf(c) + 0.59 * greenOf(c) + 0.11 * blueOf(c)) / 255; }

// Draws one rendered line (any SDL surface) in `colour` into `into` at (x, y).
void blendLine(Surface& into, TTF_Font* font, const std::string& line, std::uint32_t colour, int x, int y) {
  SDL_Color c{static_cast<Uint8>(redOf(colour)), static_cast<Uint8>(greenOf(colour)), static_cast<Uint8>(blueOf(colour)),
              255};
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), c);
  if (!raw) return;
  SDL_Surface* argbSurface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!argbSurface) return;
  double alpha = alphaOf(colour) / 255.0;
  for (int row = 0; row < argbSurface->h; ++row) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argbSurface->pixels) +
                                                             static_cast<std::ptrdiff_t>(row) * argbSurface->pitch);
    for (int col = 0; col < argbSurface->w; ++col)
      if (into.inside(x + col, y + row) && alphaOf(src[col]) != 0) blendPixel(into.at(x + col, y + row), src[col], alpha);
  }
  SDL_FreeSurface(argbSurface);
}

}  // namespace

std::string findGameFont() {
  // The package's own path first: asking fontconfig costs a start-up tens of
  // milliseconds of reading its configuration.
  if (std::filesystem::exists(kDebianPath)) return kDebianPath;
  std::string path = askFontconfig();
  if (!path.empty() && std::filesystem::exists(path)) return path;
  throw FontMissing(std::string("the font ") + kFamily + " is not installed; install the Debian package fonts-wqy-microhei");
}

namespace {

constexpr int kSmallestFitPixels = 8;

int outlineFor(const TextFormat& format, int pixels) { return format.outline ? (pixels >= 28 ? 2 : 1) : 0; }

// The font size the text is drawn at: the format's, or for a fitting format
// the largest one down to kSmallestFitPixels at which every line, outline
// included, stays inside the box's gutters.
int pixelsFor(const std::string& text, const TextFormat& format, int width) {
  int pixels = std::max(4, static_cast<int>(std::lround(format.size)));
  if (!format.fit) return pixels;
  FontBook& book = FontBook::instance();
  for (; pixels > kSmallestFitPixels; --pixels) {
    TTF_Font* font = book.font({pixels, format.bold, 0});
    int widest = 0;
    for (const auto& line : layoutLines(font, text, format, width)) widest = std::max(widest, widthOf(font, line));
    if (widest + 2 * outlineFor(format, pixels) <= width - 2 * kGutter) break;
  }
  return pixels;
}

// The open fonts change size from text to text: one text at a time.
std::mutex& oneTextAtATime() {
  static std::mutex m;
  return m;
}

// A line shown by its end loses the characters that would run out at the
// left, so what is left fits the box and starts with a whole character, and
// is placed as a line that fits; answers its new width.
int keepWholeEnd(TTF_Font* font, std::string& line, int room) {
  int lw = widthOf(font, line);
  while (lw > room && !line.empty()) {
    line.erase(0, std::max<std::size_t>(1, utf8StepAt(line, 0).bytes));
    lw = widthOf(font, line);
  }
  return lw;
}

struct Layout {
  int pixels = 0, outline = 0, lineSkip = 0;
  std::vector<TextLine> lines;
};

Layout layOut(const std::string& text, const TextFormat& format, int width) {
  Layout layout;
  layout.pixels = pixelsFor(text, format, width);
  layout.outline = outlineFor(format, layout.pixels);
  TTF_Font* font = FontBook::instance().font({layout.pixels, format.bold, 0});
  layout.lineSkip = TTF_FontLineSkip(font);
  const int lineHeight = TTF_FontHeight(font);
  int y = kGutter;
  for (auto& line : layoutLines(font, text, format, width)) {
    int lw = widthOf(font, line);
    if (format.showEnd && lw > width - 2 * kGutter) lw = keepWholeEnd(font, line, width - 2 * kGutter);
    int x = format.align == TextAlign::Right ? width - kGutter - lw
            : format.align == TextAlign::Centre         ? (width - lw) / 2
                                                        : kGutter;
    layout.lines.push_back({std::move(line), Rect{static_cast<double>(x), static_cast<double>(y),
                                                  static_cast<double>(lw), static_cast<double>(lineHeight)}});
    y += layout.lineSkip;
  }
  return layout;
}

// How far a middle format moves the lines down from where layOut puts them
// (below the top gutter): the block from the first line's top to the last
// one's bottom is centred in the box's whole height, or starts at the box's
// top when it is taller. The font's line height holds room above the
// letters, so a block a little taller than a small box (the text of a pill)
// still shows its letters whole.
int middleShift(const Layout& layout, const TextFormat& format, int height) {
  if (!format.middle || layout.lines.empty()) return 0;
  const int block = static_cast<int>(layout.lines.back().box.bottom() - layout.lines.front().box.y);
  return std::max(0, (height - block) / 2) - kGutter;
}

}  // namespace

std::vector<TextLine> layOutText(const std::string& text, const TextFormat& format, int width) {
  std::lock_guard<std::mutex> lock(oneTextAtATime());
  return layOut(text, format, width).lines;
}

SurfacePtr rasterizeText(const std::string& text, const TextFormat& format, int width, int height) {
  std::lock_guard<std::mutex> lock(oneTextAtATime());
  auto out = std::make_shared<Surface>(std::max(1, width), std::max(1, height));
  Layout layout = layOut(text, format, width);
  FontBook& book = FontBook::instance();
  TTF_Font* font = book.font({layout.pixels, format.bold, 0});
  TTF_Font* edge = layout.outline ? book.font({layout.pixels, format.bold, layout.outline}) : nullptr;
  std::uint32_t edgeColour = luminance(format.colour) > 0.45 ? 0xff140c06u : 0xfff8f0dcu;
  edgeColour = (edgeColour & 0x00ffffffu) | (format.colour & 0xff000000u);
  const int shift = middleShift(layout, format, height);
  for (const auto& line : layout.lines) {
    const int x = static_cast<int>(line.box.x), y = static_cast<int>(line.box.y) + shift;
    if (y >= height) break;
    if (line.text.empty()) continue;
    if (edge) blendLine(*out, edge, line.text, edgeColour, x - layout.outline, y - layout.outline);
    blendLine(*out, font, line.text, format.colour, x, y);
  }
  return out;
}

double measureLine(const std::string& text, const TextFormat& format) {
  TextFormat oneLine = format;
  oneLine.wrap = false;
  oneLine.fit = false;
  const std::vector<TextLine> lines = layOutText(text, oneLine, 1 << 20);
  double widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.box.w);
  return widest + 2 * kGutter;
}

void installTextRasterizer() {
  FontBook::instance();  // opens the font now, so a missing font is reported at start-up
  setTextRasterizer(rasterizeText);
  setTextMeasurer(measureLine);
}

}  // namespace platform
