#pragma once
// The buttons family of the picture catalogue (GetPicButton): each index by the name of the
// picture it loads, "menu//Buttons_<name>" (M_HISCORES is "m_HiScores"). Every screen picks its
// buttons' pictures from here, and the catalogue builds its names from the same indices.

namespace ButtonPictures {
inline constexpr int M_PLAY = 0;
inline constexpr int M_HISCORES = 1;
inline constexpr int M_OPTIONS = 2;
inline constexpr int M_HELP = 3;
inline constexpr int M_QUAYSEND = 4;
inline constexpr int M_EXIT = 5;
inline constexpr int U_BACK = 6;
inline constexpr int U_NEXT = 7;
inline constexpr int U_CANCEL = 8;
inline constexpr int U_OK = 9;
inline constexpr int U_RESUME = 10;
inline constexpr int U_RESTART = 11;
inline constexpr int U_MAINMENU = 12;
inline constexpr int U_OPTIONS = 13;
inline constexpr int U_EXIT = 14;
inline constexpr int U_DONE = 15;
inline constexpr int U_CREDITS = 16;
inline constexpr int SMALL_EXIT = 17;
inline constexpr int SMALL_MINI = 18;
inline constexpr int SMALL_MENU = 19;
inline constexpr int CLICKHERE = 20;
inline constexpr int S_BONUSSTORE = 21;
inline constexpr int S_NEXTLEVEL = 22;
inline constexpr int S_BONUSSTORE_NEW = 23;
inline constexpr int S_APPLY = 24;
inline constexpr int S_CANCEL = 25;
inline constexpr int S_BUY = 26;
inline constexpr int ASK_CONTINUE = 27;
inline constexpr int ASK_NEW_GAME = 28;
inline constexpr int ASK_MAIN_MENU = 29;
inline constexpr int U_HELP = 30;
inline constexpr int S_NEXT_STAGE = 31;
// The family's size; GetPicButton bounds its index to 0..COUNT - 1.
inline constexpr int COUNT = 32;
}  // namespace ButtonPictures
