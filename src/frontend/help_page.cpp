// The help page: its texts in both languages, where they stand, and the
// pictures from the game's own sheets beside them.
#include "frontend/help_page.h"

#include "core/counters.h"
#include "frontend/menu.h"
#include "platform/keys.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// Pages: 0 items, 1 blocks, 2 mouse and keyboard, 3 gamepad and keys.
// The items' rows are 24 pixels apart from y 20; the controls' lines 13.
constexpr THelpLine Lines[] = {
    {0, 52, 20, {"パワー：ボールの威力が1上がる（最大6）", "Power: the ball hits 1 harder (up to 6)."}},
    {0, 52, 32, {"固いブロックも少ない回数で壊せる", "Hard blocks break in fewer hits."}},
    {0, 52, 44, {"3ボール：ボールが3個増える", "3 Balls: three more balls."}},
    {0, 52, 56, {"増えたボールは落としてもミスにならない", "Losing an extra ball costs nothing."}},
    {0, 52, 68, {"ワイド：バーが長くなる", "Wide: a longer bar."}},
    {0, 52, 80, {"重ねるとさらに長くなる（最大11）", "Again for longer still (up to 11)."}},
    {0, 52, 92, {"ガイド：ボールがバーの動きについて来る", "Guide: the ball follows the bar sideways."}},
    {0, 52, 104, {"メインのボールが左右にバーを追う", "The main ball, while it lasts."}},
    {0, 52, 116, {"7ボール：ボールが7個増える", "7 Balls: seven more balls."}},
    {0, 52, 128, {"増えたボールは全部で24個まで", "At most 24 extra balls at a time."}},
    {0, 52, 140, {"ビーム：バーの両端からビームを撃つ", "Beam: the bar shoots from both ends."}},
    {0, 52, 152, {"重ねると連射が速くなる", "Again to shoot faster."}},
    {0, 52, 164, {"ブースト：アイテムがたまりやすくなる", "Boost: items come faster."}},
    {0, 52, 176, {"暗い色のブロックからもたまる", "Dark blocks give item points too."}},
    {0, 12, 192, {"右クリックかホイールで選び、左クリックで使う", "Pick: right click, wheel. Use: left click."}},
    {0, 12, 204, {"効果は時間で切れる（3ボール、7ボール以外）", "Effects wear off in time (not the balls)."}},

    {1, 80, 20, {"アイテムブロック：1～4回で壊れる", "Item blocks: 1 to 4 hits."}},
    {1, 80, 32, {"明るい色20個でアイテムが1つ増える", "20 light ones give one item."}},
    {1, 80, 44, {"暗い色はブーストの間だけ数える", "Dark ones count while boosted."}},
    {1, 80, 64, {"爆弾：まわりのブロックに5ダメージ", "Bomb: 5 damage to the blocks around."}},
    {1, 80, 76, {"小さな爆弾：まわりに1ダメージ", "Small bomb: 1 damage around."}},
    {1, 80, 88, {"明るい爆弾はアイテムの効果を延ばす", "Light bombs make items last longer."}},
    {1, 80, 108, {"鉄のブロック：20回で壊れる", "Steel: breaks after 20 hits."}},
    {1, 80, 120, {"壊さなくてもクリアできる", "Not needed to clear the stage."}},
    {1, 80, 140, {"サイコロ：目の数だけ当てると壊れる", "Dice: as many hits as it has dots."}},
    {1, 24, 164, {"15コンボごとに玉が落ちる。バーで受けると得点", "15 in a combo drop a token: catch it."}},
    {1, 24, 176, {"10個受けるとステージの終わりにボールが1つ増える", "10 caught: one more ball at the stage's end."}},
    {1, 12, 196, {"鉄のほかのブロックを全部壊すとステージクリア", "Break every block but steel to clear a stage."}},

    {2, 20, 34, {"動かす：バーとポインタが動く", "Move: the bar and the pointer follow."}},
    {2, 20, 47, {"左クリック：発射、アイテムを使う、決定", "Left click: launch, use the item, choose."}},
    {2, 20, 60, {"右クリック、ホイール：アイテムを選ぶ", "Right click, wheel: pick an item."}},
    {2, 20, 73, {"オプションでは左右のクリックで値を増減", "Options: left and right click step a value."}},
    {2, 20, 106, {"K：キーボード操作とマウス操作の切り替え", "K: keyboard or mouse (KBD when on)."}},
    {2, 20, 119, {"矢印キー：バーとポインタを動かす", "Arrows: move the bar and the pointer."}},
    {2, 20, 132, {"スペース：左クリック", "Space: left click."}},
    {2, 20, 145, {"Z X C V B N M：アイテムを選ぶ", "Z X C V B N M: pick an item."}},
    {2, 20, 158, {"Tab、Shift+Tab：メニューの次、前の項目へ", "Tab, Shift+Tab: next, previous menu item."}},

    {3, 20, 34, {"スティック、十字ボタン：バーとポインタ", "Stick, pad: the bar and the pointer."}},
    {3, 20, 47, {"A：左クリック　B：右クリック", "A: left click  B: right click"}},
    {3, 20, 60, {"LB、RB：前、次のアイテム", "LB, RB: previous, next item"}},
    {3, 20, 73, {"Start：ポーズ、戻る　Back：ヘルプ", "Start: pause, back  Back: help"}},
    {3, 20, 106, {"Esc：ポーズ、戻る　F1：このヘルプ", "Esc: pause, back  F1: this help"}},
    {3, 20, 119, {"P：スクリーンショット", "P: screenshot (snap0.bmp, ...)"}},
    {3, 20, 132, {"W：ウィンドウと全画面の切り替え", "W: window or full screen"}},
    {3, 20, 145, {"F11：最小化　F12：マウスの解放", "F11: minimise  F12: free the mouse"}},
    {3, 20, 158, {"I：走査線（640x480）　T：時計", "I: scan lines (640x480)  T: clock"}},
    {3, 20, 171, {"E：ステージセレクトからステージエディタへ", "E: from the stage select to the editor"}},

    // Each page's name beside "}Help", and on every page how to turn and leave it.
    {0, 64, 6, {"アイテム", "Items"}},
    {1, 64, 6, {"ブロック", "Blocks"}},
    {2, 64, 6, {"マウスとキーボード", "Mouse and keyboard"}},
    {3, 64, 6, {"ゲームパッドとキー", "Gamepad and keys"}},
    {EveryHelpPage,
     12,
     218,
     {"クリック、矢印キー：ページ　Esc、F1：戻る", "Click, arrows: turn the page  Esc, F1: back"}},
};

// The bitmap-font headings of the controls' pages, in text cells.
struct THeading {
  // Page counts from 0 like THelpPage::Page; Column and Row are cells of 8 pixels, unlike the
  // pixel positions of THelpLine.
  std::int32_t Page, Column, Row;
  const char* Label;
};
// Rows 3 and 12 are y 24 and 96, each 10 pixels above the first text line of its group at y 34 or
// 106. Moving a group in Lines means moving its heading too.
constexpr THeading Headings[] = {
    {2, 2, 3, "}Mouse"},
    {2, 2, 12, "}Keyboard mode"},
    {3, 2, 3, "}Gamepad"},
    {3, 2, 12, "}Keys"},
};

// Indexed by the item number k in DrawItemPictures, so the order must follow the item order of the
// block and icon tables, with one letter for each of the seven items.
constexpr char ItemKeys[] = "ZXCVBNM";

// Draws the single-block picture of a kind and variant at a pixel position; the indices go
// straight into BlockRects, so they must be within its bounds.
void DrawBlock(TGraphics& g, std::int32_t kind, std::int32_t variant, std::int32_t x, std::int32_t y) {
  DrawSprite(g, g.BlockSheet, x, y, g.Sprites.BlockRects[kind][variant][BlockPictureSingle]);
}

// Each item: its blocks (light and dark), its icon and its key.
void DrawItemPictures(TGraphics& g) {
  for (std::int32_t k = 0; k < 7; ++k) {
    const std::int32_t y = 20 + 24 * k;
    DrawBlock(g, k, 0, 12, y + 2);
    DrawBlock(g, k, 5, 12, y + 12);
    DrawSprite(g, g.GaugeSheet, 23, y + 2, g.Sprites.ItemIconRects[k]);
    // PutText takes cells, so three rows equal the 24-pixel step. For k = 2 the row is 9, or y 72,
    // between the tops of the item's two text lines.
    PutText(g, std::string(1, ItemKeys[k]), 5, 3 + 3 * k);
  }
}

void DrawBlockPictures(TGraphics& g) {
  // The seven item kinds stand side by side, 9 pixels apart from x 12 to 66, short of the text at
  // x 80. The light row is level with the text at y 20, the dark row with the one at y 32.
  for (std::int32_t k = 0; k < 7; ++k) {
    DrawBlock(g, k, 0, 12 + 9 * k, 22);
    DrawBlock(g, k, 5, 12 + 9 * k, 34);
  }
  // Variants 0 and 5 of each bomb kind form a pair at x 12 and 21: kind 7 beside the bomb text at
  // y 64, kind 8 beside the small bomb text at y 76.
  for (std::int32_t v : {0, 5}) {
    DrawBlock(g, 7, v, v == 0 ? 12 : 21, 66);
    DrawBlock(g, 8, v, v == 0 ? 12 : 21, 78);
  }
  // Kind 9 holds two sets in its variants: 0 to 4 go beside the steel text, 5 to 9 beside the dice
  // text.
  for (std::int32_t i = 0; i < 5; ++i) {
    DrawBlock(g, 9, i, 12 + 9 * i, 110);
    DrawBlock(g, 9, 5 + i, 12 + 9 * i, 142);
  }
  // The token is an 8 by 8 piece of the effect sheet, not a block, and stands left of the combo
  // text that begins at x 24.
  DrawSprite(g, g.EffectSheet, 12, 166, TRect{96, 32, 104, 40});
}

}  // namespace

// The span looks into the constant table itself, so it stays valid for the whole run and nothing
// is copied.
std::span<const THelpLine> HelpPageLines() { return Lines; }

// Call this only while the page is closed: if back already showed the page, the page itself would
// be saved as the picture to give back. Page is left alone, so the help reopens where it was left.
void OpenHelp(THelpPage& help, const TSurface& back) {
  help.Saved.Pixels() = back.Pixels();
  help.Open = true;
}

// Puts back whatever Saved holds, so it must follow an OpenHelp; otherwise the picture is replaced
// by an older or unset one.
void CloseHelp(THelpPage& help, TSurface& back) {
  back.Pixels() = help.Saved.Pixels();
  help.Open = false;
}

THelpKey HelpKeyOf(std::int32_t key) {
  switch (key) {
    case vk::Escape:
    case vk::F1: return THelpKey::Close;
    case vk::Right:
    case vk::Down:
    case vk::Next:
    case vk::Tab:
    case vk::Return:
    case vk::Space:
    case vk::PadRight:
    case vk::PadDown: return THelpKey::Next;
    case vk::Left:
    case vk::Up:
    case vk::Prior:
    case vk::PadLeft:
    case vk::PadUp: return THelpKey::Previous;
    // Letter keys are compared by their capital character codes. Global is kept apart from Ignored
    // so that the caller can tell keys that still act from those the page swallows.
    case 'P':
    case 'W':
    case vk::F11:
    case vk::F12: return THelpKey::Global;
    default: return THelpKey::Ignored;
  }
}

void TurnHelpPage(THelpPage& help, std::int32_t step) {
  // WrapStep takes the size of the step and its direction separately, hence the split of the sign.
  // From page 3 a step of +1 gives 0; from page 0 a step of -1 gives 3.
  help.Page = WrapStep(help.Page, step < 0 ? -step : step, 0, HelpPages - 1, step > 0);
}

void DrawHelpPage(TGraphics& g, const TSettings& settings, TLanguage language, const THelpPage& help) {
  // Each frame starts again from the saved picture. The shading below blends with what is already
  // there, so without this the ground would grow darker every frame.
  g.BackSurface.Pixels() = help.Saved.Pixels();
  // 40 by 30 cells of 8 pixels cover the whole 320 by 240 picture.
  DrawWindow(g, settings, 0, 0, 40, 30);
  // More shade: the text stands on a quiet ground over a busy playfield or menu.
  if (settings.VisualEffect)
    for (std::int32_t i = 0; i < 2; ++i) g.Alph.AlphaFill(g.BackSurface, TRect{2, 2, 318, 238}, 0x000000, BlendMix);
  PutText(g, "}Help", 2, 1);
  // Page counts from 0 but is shown from 1, so the first page reads "1/4".
  PutTextRight(g, std::to_string(help.Page + 1) + "/" + std::to_string(HelpPages), 38, 1);
  // Pictures come after the shading so that they are not dimmed with the ground; only the first
  // two pages have any.
  if (help.Page == 0) DrawItemPictures(g);
  if (help.Page == 1) DrawBlockPictures(g);
  for (const THeading& h : Headings)
    if (h.Page == help.Page) PutText(g, h.Label, h.Column, h.Row);
  for (const THelpLine& line : Lines) {
    if (line.Page == help.Page || line.Page == EveryHelpPage)
      DrawShadowedText(g, settings, HelpText(line.Text, language), line.X, line.Y);
  }
}

}  // namespace tabi
