// SceneEditor: the stage drawn as play draws it, the palette of blocks, the
// stage's number and the theme's title and author; the pointer and the cell
// cursor edit it (the keys and the buttons are in editor_input.cpp).
#include <cstdio>

#include "frontend/editor.h"
#include "frontend/editor_input.h"
#include "frontend/editor_text.h"
#include "frontend/failure_notice.h"
#include "frontend/menu.h"
#include "frontend/screens.h"
#include "game/setup.h"
#include "platform/text_encoding.h"
#include "render/backwall.h"
#include "render/play_render.h"
#include "render/primitives.h"

namespace tabi {
namespace {

// The stage's top left corner in picture pixels. Cells are 8 pixels square and the grid is 192
// pixels each way, so 24 by 24 cells.
constexpr std::int32_t GridLeft = 16, GridTop = 16;

// An outline one pixel wide around a rectangle of the picture, in a solid colour.
void DrawOutline(TGraphics& g, TRect r, std::uint32_t rgb) {
  TSurface& back = g.BackSurface;
  const std::uint16_t pixel = back.ColorOf(0, static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                           static_cast<std::uint8_t>(rgb));
  back.Fill(TRect{r.Left, r.Top, r.Right, r.Top + 1}, pixel);
  back.Fill(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, pixel);
  // The side columns leave out the top and bottom rows, which are filled already. Right and Bottom
  // lie one past the last pixel.
  back.Fill(TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, pixel);
  back.Fill(TRect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, pixel);
}

// The pixel rectangle covering two cells and all between them, the corners given in any order. The
// extra 8 takes in the far cell: (5,2) and (3,4) give 40,32 to 64,56, which is three cells each
// way.
TRect CellRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  return TRect{GridLeft + 8 * std::min(x0, x1), GridTop + 8 * std::min(y0, y1), GridLeft + 8 * std::max(x0, x1) + 8,
               GridTop + 8 * std::max(y0, y1) + 8};
}

// Rebuilds the view from the theme in memory on every call, so an edit shows without any notice
// from the model. Later layers cover earlier ones: wall, blocks, frame, tints, then the outlines.
void DrawStage(TScreen& screen, TEditorState& e) {
  // Must come before StageSetup, which is handed this session along with the layout.
  e.ViewSession.Reverse = e.Model.Reverse;
  StageSetup(*e.View, e.ViewSession, StageLayoutOf(e.Model.Theme(), e.Model.Stage));
  const TPlayRender r{screen.Graphics, screen.Settings, *e.View, e.ViewSession, screen.Cosmetic, TPlayView{}};
  DrawWall(r);
  DrawBlocks(r);
  DrawPlayfieldFrame(r);
  auto& g = screen.Graphics;
  if (e.Model.Mirror) {
    // Two pixels wide, centred on the border between columns 11 and 12 (12 cells of 8 pixels are
    // 96).
    TFillBatch axis(g, 0x303060, BlendAdd);
    axis.Add(TRect{GridLeft + 95, GridTop, GridLeft + 97, GridTop + 192});
  }
  // The stages after the last one are never played: greyed.
  if (e.Model.Stage > e.Model.Theme().LastStage) {
    TFillBatch dim(g, 0x404040, BlendSub);
    dim.Add(TRect{GridLeft, GridTop, GridLeft + 192, GridTop + 192});
  }
  // AnimCounter runs from 0 to 31, so the cursor is white for 8 frames and grey for 8. The wrap at
  // 32 falls on a whole blink.
  const bool blink = (screen.Scene.AnimCounter / 8) % 2 == 0;
  // The anchored rectangle goes first, so that the cursor's own outline stays visible at its
  // corner.
  if (e.Anchored) DrawOutline(g, CellRect(e.AnchorX, e.AnchorY, e.CursorX, e.CursorY), 0xF0B040);
  DrawOutline(g, CellRect(e.CursorX, e.CursorY, e.CursorX, e.CursorY), blink ? 0xFFFFFF : 0x606060);
}

// The palette: kinds, variants of the chosen kind, the three shapes.
void DrawPalette(TScreen& screen, TEditorState& e) {
  auto& g = screen.Graphics;
  const auto& rects = g.Sprites.BlockRects;
  for (std::int32_t k = 0; k < 10; ++k) {
    const TPaletteSpot spot = KindSpot(k);
    // Kinds are shown in the brush's current variant, and the variants below in its current kind,
    // so choosing in one row changes the pictures of the other.
    DrawSprite(g, g.BlockSheet, spot.X, spot.Y, rects[k][e.Brush.Variant][BlockPictureSingle]);
    // The ring lies one pixel outside the 8 pixel picture and hides none of it.
    if (k == e.Brush.Kind) DrawOutline(g, TRect{spot.X - 1, spot.Y - 1, spot.X + 9, spot.Y + 9}, 0xF0F0F0);
  }
  for (std::int32_t v = 0; v < 10; ++v) {
    const TPaletteSpot spot = VariantSpot(v);
    DrawSprite(g, g.BlockSheet, spot.X, spot.Y, rects[e.Brush.Kind][v][BlockPictureSingle]);
    if (v == e.Brush.Variant) DrawOutline(g, TRect{spot.X - 1, spot.Y - 1, spot.X + 9, spot.Y + 9}, 0xF0F0F0);
  }
  for (std::int32_t s = 0; s < 3; ++s) {
    const TPaletteSpot spot = ShapeSpot(s);
    // s serves both as the picture's index and as the TBrushShape value, so the two orders must
    // agree. The outline is sized from the picture because tall and wide blocks differ.
    const TRect picture = rects[e.Brush.Kind][e.Brush.Variant][s];
    DrawSprite(g, g.BlockSheet, spot.X, spot.Y, picture);
    if (s == static_cast<std::int32_t>(e.Brush.Shape))
      DrawOutline(g,
                  TRect{spot.X - 1, spot.Y - 1, spot.X + picture.Right - picture.Left + 1,
                        spot.Y + picture.Bottom - picture.Top + 1},
                  0xF0F0F0);
  }
}

// What the brush's block is in play, from the rules' own tables (16 bytes at most).
std::string BrushLine(const TEditorState& e) {
  const TBrush& b = e.Brush;
  const std::int32_t hits = StartingHits(b.Kind, b.Variant), points = KindScore[static_cast<std::size_t>(b.Kind)];
  const std::string h = std::to_string(hits), p = std::to_string(points);
  if (b.Kind == 7) return EditorText(e, "大爆弾 " + p + "点", "Big bomb " + p + " pt");
  if (b.Kind == 8) return EditorText(e, "小爆弾 " + p + "点", "Small bomb " + p + " pt");
  // Has to be tested before the general case of kind 9 below, which would otherwise take these
  // variants too.
  if (b.Kind == 9 && b.Variant < 5) return EditorText(e, "固い" + h + "回 任意", "Optional " + h + " hits");
  if (b.Kind == 9) return EditorText(e, "固い" + h + "回 " + p + "点", "Hard: " + h + (hits == 1 ? " hit" : " hits"));
  return EditorText(e, h + "回 " + p + "点", h + (hits == 1 ? " hit, " : " hits, ") + p + " pt");
}

// Both numbers are stored from 0 and shown from 1. The second is the last stage played, so the
// first can exceed it: stage 11 with a LastStage of 9 reads "Stage 12/10".
std::string StageLine(const TEditorState& e) {
  char line[32];
  std::snprintf(line, sizeof line, "Stage %2d/%d", e.Model.Stage + 1, e.Model.Theme().LastStage + 1);
  return line;
}

// The window is drawn first because the rest lies on it. PutText is given places in 8 pixel
// character cells, DrawShadowedText in pixels: the window's column 27 starts at pixel 216, just
// left of the text at 219.
void DrawPanel(TScreen& screen, TEditorState& e) {
  auto& g = screen.Graphics;
  DrawWindow(g, screen.Settings, 27, 0, 40, 29);  // the last row is the KBD sign's
  PutText(g, StageLine(e), 28, 1);
  DrawShadowedText(g, screen.Settings, FieldText(e.Model.Theme().Title), 219, 17);
  DrawShadowedText(g, screen.Settings, FieldText(e.Model.Theme().Author), 219, 29);
  DrawPalette(screen, e);
  DrawShadowedText(g, screen.Settings, BrushLine(e), 219, 91);
  std::string modes = e.Model.Mirror ? "Mirror " : "";
  if (e.Model.Reverse) modes += "Rev";
  PutText(g, modes, 28, 13);
  char cell[16];
  std::snprintf(cell, sizeof cell, "%2d,%2d", e.CursorX, e.CursorY);
  PutText(g, cell, 28, 27);
  if (e.Model.Dirty()) DrawShadowedText(g, screen.Settings, EditorText(e, "未保存", "unsaved"), 272, 214);
  if (e.Model.Stage > e.Model.Theme().LastStage)
    DrawShadowedText(g, screen.Settings, EditorText(e, "プレイされません", "never played"), 219, 185);
  // -1 stands for no marked stage, as 0 is a valid one.
  if (e.MarkedStage >= 0) {
    const std::string n = std::to_string(e.MarkedStage + 1);
    DrawShadowedText(g, screen.Settings, EditorText(e, "選択: ステージ" + n, "marked: stage " + n), 219, 196);
  }
  DrawEditorButtons(screen, e);
}

// A message or a question over the foot of the stage, wrapped to its width.
void DrawMessage(TScreen& screen, TEditorState& e) {
  std::vector<std::string> lines = EditorMessageLines(e);
  if (lines.empty()) return;
  auto& g = screen.Graphics;
  const auto rows = static_cast<std::int32_t>(lines.size());
  // Each line gets two 8 pixel rows, with one row spare above and below. Two lines over foot 30
  // give top 24, with the text at pixels 197 and 211.
  const std::int32_t foot = EditorFootRow(screen), top = foot - 1 - 2 * rows - 1;
  DrawWindow(g, screen.Settings, 0, top, 27, foot);
  for (std::int32_t i = 0; i < rows; ++i)
    DrawShadowedText(g, screen.Settings, lines[static_cast<std::size_t>(i)], 6, 8 * top + 5 + 14 * i);
}

}  // namespace

// Runs one frame. Input is handled before drawing, so the picture already shows this frame's
// edits; the pointer comes last, above even the help.
void SceneEditorFrame(TScreen& screen) {
  if (!screen.Editor || !screen.Editor->Open) {
    screen.Scene.Scene = SceneTitle;  // nothing to edit
    return;
  }
  TEditorState& e = *screen.Editor;
  // With the Keyboard setting on, the pointer is neither updated here nor drawn below.
  if (!screen.Settings.Keyboard) UpdatePointer(screen);
  DrawMenuBackground(screen.Graphics);
  HandleEditorInput(screen, e);
  if (screen.Scene.Scene != SceneEditor) return;  // left, or a test play began
  DrawStage(screen, e);
  DrawPanel(screen, e);
  // The text field and the message window share the foot of the stage, so only one is drawn. An
  // open field shows e.Message itself.
  if (e.Field != TEditorField::None)
    DrawEditorField(screen, e);
  else
    DrawMessage(screen, e);
  if (e.ShowHelp) DrawEditorHelp(screen, e);
  if (!screen.Settings.Keyboard)
    DrawPointer(screen.Graphics, screen.Settings, screen.Input.PointerX, screen.Input.PointerY);
  screen.Scene.AnimCounter = (screen.Scene.AnimCounter + 1) % 32;
}

// Needs screen.Editor to exist already. Loads the theme into the model first, since the message
// and the backwall both depend on the resulting Target.
void OpenEditor(TScreen& screen, const std::string& themeFile, std::int32_t stage, TScene returnScene) {
  TEditorState& e = *screen.Editor;
  e.Target = OpenThemeForEditing(screen.Dirs, themeFile, e.Model);
  // Brings any number into 0..15, so the model's stage is a valid index for the drawing code.
  e.Model.Stage = std::clamp(stage, 0, StageCount - 1);
  e.Open = true;
  e.ReturnScene = returnScene;
  e.Saved = false;
  e.KeyCount = 0;
  e.Shift = e.Control = e.Anchored = e.Dragging = false;
  e.Question = TEditorQuestion::None;
  e.LeaveAfterSave = e.CloseAfterSave = e.CloseAsked = false;
  // Set before the next line, where EditorText picks the message by this language.
  e.Language = screen.Startup.Language;
  e.Message = e.Target.Message.empty() ? "" : EditorText(e, e.Target.MessageJapanese, e.Target.Message);
  e.MarkedStage = -1;
  ChooseBackwall(screen.Graphics, screen.Settings, e.ViewSession,
                 TBackwallSource{e.Target.ThemeDir, e.Target.FileName, screen.Startup.BackColorPixel}, screen.Cosmetic);
  ResetSceneInput(screen.Scene, screen.Input);
  screen.Scene.Scene = SceneEditor;
}

// Events wait here in order until the input code takes them. Once the array is full, further ones
// are dropped.
void QueueEditorKey(TEditorState& e, std::int32_t key, bool down) {
  if (e.KeyCount < static_cast<std::int32_t>(e.Keys.size()))
    e.Keys[static_cast<std::size_t>(e.KeyCount++)] = {key, down, {}};
}

// Key 0 marks the entry as text; HandleEditorFieldKey tells the two sorts apart by it.
void QueueEditorText(TEditorState& e, const std::string& utf8) {
  if (e.KeyCount < static_cast<std::int32_t>(e.Keys.size()))
    e.Keys[static_cast<std::size_t>(e.KeyCount++)] = {0, true, utf8};
}

// The row just below the windows at the foot, in 8 pixel units. DrawMessage and DrawEditorField
// both build upwards from it, so they move together.
std::int32_t EditorFootRow(const TScreen& screen) {
  // Above a failure's band while it is shown, so that both can be read.
  return screen.FailureBandShown ? FailureBandTop / 8 : 30;
}

// The Japanese text comes in as UTF-8 and is converted for drawing; the English is returned
// unchanged.
std::string EditorText(const TEditorState& e, const std::string& japanese, const std::string& english) {
  return e.Language == TLanguage::English ? english : platform::Utf8ToShiftJis(japanese);
}

bool EditorTakesText(const TSceneState& scene, const TEditorState& e) {
  return scene.Scene == SceneEditor && e.Field != TEditorField::None;
}

}  // namespace tabi
