// The help texts of the options screen, written in UTF-8 and shown through
// GameText, which makes them Shift_JIS once.
#pragma once

namespace tabi::options_text {

constexpr const char* HelpRestoreDefaults = "初期設定に戻します。";
constexpr const char* HelpBack = "戻る";
constexpr const char* HelpControlTab = "操作に関する項目";
constexpr const char* HelpGraphicTab = "グラフィックに関する項目";
constexpr const char* HelpSoundTab = "サウンドに関する項目";
constexpr const char* HelpOtherTab = "その他の項目";
constexpr const char* HelpSlider = "バーの移動量。大きいほど速く動く。";
constexpr const char* HelpBallSpeed = "ボールの速さ。タイム短縮等にどうぞ。";
constexpr const char* HelpRefrectionType = "ボールへの影響はバーのスピードか当たり位置か。";
constexpr const char* HelpFriction = "バーに当たった時のボールのはね返り具合が変わる。";
constexpr const char* HelpKeyboard = "キーボードで操作します。Kキーでも切り替え。";
constexpr const char* HelpQuality = "グラフィックの質を変更。";
constexpr const char* HelpBackWall = "背景を変更します。";
constexpr const char* HelpWall = "背景収録のディレクトリを設定する。";
constexpr const char* HelpStretch = "引き延ばして表示します。";
constexpr const char* HelpVisualEffect = "半透明描画を使用します。";
constexpr const char* HelpShadow = "影を表示します。";
constexpr const char* HelpAfterBroken = "追加得点、火花の表示をします。";
constexpr const char* HelpDrawNum = "追加得点、火花の表示数の制限をします。";
constexpr const char* HelpCreateVideoMemory = "メモリの取り方を設定します（要再起動）。";
constexpr const char* HelpVGA = "解像度を変更します（要再起動）。";
constexpr const char* HelpEnableSE = "効果音を鳴らします。";
constexpr const char* HelpVolume = "効果音の音量を変更します。";
constexpr const char* HelpPan = "効果音の左右の定位を変更します。";
constexpr const char* HelpBGM = "BGM演奏のファイル設定。";
constexpr const char* HelpMIDI = "BGM収録のディレクトリを設定する。";
constexpr const char* HelpSEFormat = "プライマリバッファのフォーマット（要再起動）。";
constexpr const char* HelpMusicVolume = "BGMの音量を変更します。";
constexpr const char* HelpShowFPS = "フレームレートを表示します。";
constexpr const char* HelpRed = "背景色（赤成分）を変更します。";
constexpr const char* HelpGreen = "背景色（緑成分）を変更します。";
constexpr const char* HelpBlue = "背景色（青成分）を変更します。";
constexpr const char* HelpChipHelp = "チップヘルプを表示します。";
constexpr const char* HelpAssist = "ブロックのヒビを表示します。";
constexpr const char* HelpCursorColor = "ポインタの色を変更します。";
constexpr const char* HelpDirectSSTP = "ウィンドウ時、SSTPサーバにSAKURAスクリプト送信。";

}  // namespace tabi::options_text
