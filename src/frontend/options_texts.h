// The help texts of the options screen in each language, written in UTF-8
// and shown through HelpText, which makes them Shift_JIS once.
#pragma once

#include "frontend/menu_table.h"

namespace tabi::options_text {

// Each pair holds the Japanese text first and the English second. Both are plain strings, so a
// swapped pair still compiles and shows players the wrong language. A new Japanese text may use
// only characters that exist in Shift_JIS, or the conversion has nothing to turn them into.
inline constexpr TMenuHelp HelpRestoreDefaults = {"初期設定に戻します。", "Restore defaults."};
inline constexpr TMenuHelp HelpBack = {"戻る", "Back"};
inline constexpr TMenuHelp HelpControlTab = {"操作に関する項目", "Control options"};
inline constexpr TMenuHelp HelpGraphicTab = {"グラフィックに関する項目", "Graphic options"};
inline constexpr TMenuHelp HelpSoundTab = {"サウンドに関する項目", "Sound options"};
inline constexpr TMenuHelp HelpOtherTab = {"その他の項目", "Other items"};
inline constexpr TMenuHelp HelpSlider = {"バーの移動量。大きいほど速く動く。", "Bar speed: higher moves faster."};
inline constexpr TMenuHelp HelpBallSpeed = {"ボールの速さ。タイム短縮等にどうぞ。",
                                            "Ball speed. Try it for faster times."};
inline constexpr TMenuHelp HelpRefrectionType = {"ボールへの影響はバーのスピードか当たり位置か。",
                                                 "Bar speed or hit point sets the ball's bounce."};
inline constexpr TMenuHelp HelpFriction = {"バーに当たった時のボールのはね返り具合が変わる。",
                                           "How much the ball bounces off the bar."};
// The K key is spelled out in both strings and nothing ties it to the key handling, so a change of
// key means editing both texts.
inline constexpr TMenuHelp HelpKeyboard = {"キーボードで操作します。Kキーでも切り替え。",
                                           "Play with the keyboard. K switches too."};
// Quality decides more than the picture: at 3 (Custom) the rows marked CustomOnly in TOptionRow
// are shown and become active.
inline constexpr TMenuHelp HelpQuality = {"グラフィックの質を変更。", "The picture's quality."};
inline constexpr TMenuHelp HelpBackWall = {"背景を変更します。", "Choose a backwall."};
// This is for the folder, while HelpBackWall is for the choice of a backwall; the wording has to
// keep the two apart.
inline constexpr TMenuHelp HelpWall = {"背景収録のディレクトリを設定する。", "The folder the backwalls are in."};
inline constexpr TMenuHelp HelpStretch = {"引き延ばして表示します。", "Stretch the picture."};
inline constexpr TMenuHelp HelpVisualEffect = {"半透明描画を使用します。", "Use translucent drawing."};
inline constexpr TMenuHelp HelpShadow = {"影を表示します。", "Draw shadows."};
inline constexpr TMenuHelp HelpAfterBroken = {"追加得点、火花の表示をします。", "Show bonus points and sparks."};
// The limit also bounds the effect rings: after it is lowered, a write position may lie beyond the
// new DrawNum, which is what TAfterStep::EffectRings puts right.
inline constexpr TMenuHelp HelpDrawNum = {"追加得点、火花の表示数の制限をします。",
                                          "Limit the points and sparks shown."};
// The note in brackets tells the player that the change waits for a restart, as in HelpVGA and
// HelpSEFormat. If such a setting comes to act at once, the note must go from both languages.
inline constexpr TMenuHelp HelpCreateVideoMemory = {"メモリの取り方を設定します（要再起動）。",
                                                    "Where pictures are kept (next start)."};
inline constexpr TMenuHelp HelpVGA = {"解像度を変更します（要再起動）。", "The resolution (next start)."};
inline constexpr TMenuHelp HelpEnableSE = {"効果音を鳴らします。", "Play sound effects."};
inline constexpr TMenuHelp HelpVolume = {"効果音の音量を変更します。", "Sound effects' volume."};
inline constexpr TMenuHelp HelpPan = {"効果音の左右の定位を変更します。", "Sound effects' left-right pan."};
// The files to play, as against HelpMIDI, which is for their folder.
inline constexpr TMenuHelp HelpBGM = {"BGM演奏のファイル設定。", "Music files to play."};
inline constexpr TMenuHelp HelpMIDI = {"BGM収録のディレクトリを設定する。", "The folder the music is in."};
inline constexpr TMenuHelp HelpSEFormat = {"プライマリバッファのフォーマット（要再起動）。",
                                           "Sound output format (next start)."};
inline constexpr TMenuHelp HelpMusicVolume = {"BGMの音量を変更します。", "The music's volume."};
inline constexpr TMenuHelp HelpShowFPS = {"フレームレートを表示します。", "Show frames per second."};
// Red, green and blue have a text each, but the three values make up one BackColorPixel, so a
// change to a single channel means working out the whole pixel again.
inline constexpr TMenuHelp HelpRed = {"背景色（赤成分）を変更します。", "Red of the back colour."};
inline constexpr TMenuHelp HelpGreen = {"背景色（緑成分）を変更します。", "Green of the back colour."};
inline constexpr TMenuHelp HelpBlue = {"背景色（青成分）を変更します。", "Blue of the back colour."};
inline constexpr TMenuHelp HelpChipHelp = {"チップヘルプを表示します。", "Show these help chips."};
inline constexpr TMenuHelp HelpAssist = {"ブロックのヒビを表示します。", "Show cracks on blocks."};
inline constexpr TMenuHelp HelpCursorColor = {"ポインタの色を変更します。", "The pointer's colour."};
// Both languages are compiled into each pair, so switching needs no second table of help texts.
inline constexpr TMenuHelp HelpLanguage = {"ゲームの言語を変更します。", "The game's language."};
inline constexpr TMenuHelp HelpDirectSSTP = {"ウィンドウ時、SSTPサーバにSAKURAスクリプト送信。",
                                             "In a window, send SAKURA Script to SSTP."};

}  // namespace tabi::options_text
