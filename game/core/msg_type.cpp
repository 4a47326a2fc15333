/*
 * Turns a MsgType value into readable text. A listed value returns a string literal straight from
 * the switch; one that no case matches falls out of it and gets its number formatted into a buffer
 * owned by the calling thread. No lock is needed, since threads share only the literals, which do
 * not change.
 */
#include "game/core/msg_type.h"

#include <string>

namespace tangent {

// The result is never null and is not the caller's to free. For a listed value it stays good for
// the whole program; for another, only until this thread next asks for an unlisted one or ends, so
// copy the text to keep it longer.
const char* MsgTypeName(MsgType type) {
  // There is no default label, so an unmatched value reaches the code below the switch, and
  // compilers that check enum switches can warn when an enumerator has no case. The order of the
  // cases does not affect the result.
  switch (type) {
    // Label and text are written separately and the compiler checks only the label: after renaming
    // an enumerator, change the text by hand too, or the function goes on returning the old name.
    case MsgType::GAME_SCENE_LOADED: return "GAME_SCENE_LOADED";
    case MsgType::LOBBY_INITIALIZED: return "LOBBY_INITIALIZED";
    case MsgType::LOBBY_SWITCH_STATE: return "LOBBY_SWITCH_STATE";
    case MsgType::LOBBY_MY_PACK_APPEND: return "LOBBY_MY_PACK_APPEND";
    case MsgType::LOBBY_UNLOCK_WHOLE_MONTH: return "LOBBY_UNLOCK_WHOLE_MONTH";
    // The text copies the enumerator letter for letter, PACTURE included, so a search for a
    // returned name also finds the code that uses it.
    case MsgType::LOBBY_PACTURE_CACHED: return "LOBBY_PACTURE_CACHED";
    case MsgType::LOBBY_UNLOCK_ONE_DAILY: return "LOBBY_UNLOCK_ONE_DAILY";
    case MsgType::LOBBY_MY_PICTURE_APPEND: return "LOBBY_MY_PICTURE_APPEND";
    case MsgType::LOBBY_MY_PICTURE_SET_APPEND: return "LOBBY_MY_PICTURE_SET_APPEND";
    case MsgType::LOBBY_SHOW_THEME: return "LOBBY_SHOW_THEME";
    case MsgType::LOBBY_SHOW_PACK: return "LOBBY_SHOW_PACK";
    case MsgType::LOBBY_SHOW_MINE: return "LOBBY_SHOW_MINE";
    case MsgType::LOBBY_SHOW_MORE: return "LOBBY_SHOW_MORE";
    case MsgType::LOBBY_UNLOCK_COIN_FLY_IN: return "LOBBY_UNLOCK_COIN_FLY_IN";
    case MsgType::LOBBY_PICTURE_ITEM_ADAPT_SIZE: return "LOBBY_PICTURE_ITEM_ADAPT_SIZE";
    case MsgType::LOBBY_MAIN_OPEN: return "LOBBY_MAIN_OPEN";
    case MsgType::LOBBY_BRIEF_ICON_REFRESH: return "LOBBY_BRIEF_ICON_REFRESH";
    case MsgType::LOBBY_THEME_SLT_CHANGE: return "LOBBY_THEME_SLT_CHANGE";
    case MsgType::LOBBY_MANUAL_SLT_THEME: return "LOBBY_MANUAL_SLT_THEME";
    case MsgType::LOBBY_UNLOCK_USE_COIN: return "LOBBY_UNLOCK_USE_COIN";
    case MsgType::LOBBY_DAILY_CVT_UPDATE: return "LOBBY_DAILY_CVT_UPDATE";
    case MsgType::LOBBY_UPDATE_PICTURE_STATE: return "LOBBY_UPDATE_PICTURE_STATE";
    case MsgType::LOBBY_START_TESSEL_FROM_STORY: return "LOBBY_START_TESSEL_FROM_STORY";
    case MsgType::LOBBY_SHOW_GUIDE: return "LOBBY_SHOW_GUIDE";
    case MsgType::LOBBY_CLOSE_GUIDE: return "LOBBY_CLOSE_GUIDE";
    case MsgType::LOBBY_SIGN_CHANGE: return "LOBBY_SIGN_CHANGE";
    case MsgType::LOBBY_NEW_PACKS_UPDATE: return "LOBBY_NEW_PACKS_UPDATE";
    case MsgType::LOBBY_NEW_PACKS_VIEWED: return "LOBBY_NEW_PACKS_VIEWED";
    case MsgType::LOBBY_LIKE_INFO_UPDATE: return "LOBBY_LIKE_INFO_UPDATE";
    case MsgType::LOBBY_LIKE_INFO_VIEWED: return "LOBBY_LIKE_INFO_VIEWED";
    case MsgType::LOBBY_CLT_CHANGE: return "LOBBY_CLT_CHANGE";
    case MsgType::LOBBY_FULL_PACK_APPEND: return "LOBBY_FULL_PACK_APPEND";
    case MsgType::LOBBY_THIRD_INIT_COMPLETE: return "LOBBY_THIRD_INIT_COMPLETE";
    case MsgType::LOBBY_MY_PICTURE_RM: return "LOBBY_MY_PICTURE_RM";
    case MsgType::LOBBY_FEATURED_VIEWED: return "LOBBY_FEATURED_VIEWED";
    case MsgType::LOBBY_FEATURED_UPDATE: return "LOBBY_FEATURED_UPDATE";
    case MsgType::LOBBY_LV_PASSED: return "LOBBY_LV_PASSED";
    case MsgType::LOBBY_RATE_US_CLOSE: return "LOBBY_RATE_US_CLOSE";
    // Duplicate case values do not compile, so each name listed in this switch stands for a number
    // of its own.
    case MsgType::REWARD_ROULETTE_COUNT: return "REWARD_ROULETTE_COUNT";
    case MsgType::FB_RMT_CFG_UPDATE: return "FB_RMT_CFG_UPDATE";
    case MsgType::COIN_CHANGE: return "COIN_CHANGE";
    case MsgType::BOX_KEY_CNT_CHANGE: return "BOX_KEY_CNT_CHANGE";
    case MsgType::GAME_PIECE_LIST_INIT: return "GAME_PIECE_LIST_INIT";
    case MsgType::GAME_COMPLETE: return "GAME_COMPLETE";
    case MsgType::GAME_BORDER_FILTER: return "GAME_BORDER_FILTER";
    case MsgType::GAME_PLAY_SIZE_CHANGE: return "GAME_PLAY_SIZE_CHANGE";
    case MsgType::GAME_PLAY_POS_CHANGE: return "GAME_PLAY_POS_CHANGE";
    case MsgType::GAME_COIN_FLY: return "GAME_COIN_FLY";
    case MsgType::GAME_PREVIEW_UPDATE: return "GAME_PREVIEW_UPDATE";
    case MsgType::GAME_CLOSE_SETTLE_NATIVE: return "GAME_CLOSE_SETTLE_NATIVE";
    case MsgType::GAME_PIECE_SWEEP_BACK: return "GAME_PIECE_SWEEP_BACK";
    case MsgType::GAME_PIECE_SCROLL_TOP: return "GAME_PIECE_SCROLL_TOP";
    case MsgType::GAME_PICTURE_BACK_TO_STAGE: return "GAME_PICTURE_BACK_TO_STAGE";
    case MsgType::GAME_PICTURE_SCALE_END: return "GAME_PICTURE_SCALE_END";
    case MsgType::GAME_RESTORE_BANNER: return "GAME_RESTORE_BANNER";
    case MsgType::GAME_PIECE_DRAGING: return "GAME_PIECE_DRAGING";
    case MsgType::GAME_PIECE_DROPED: return "GAME_PIECE_DROPED";
    case MsgType::GAME_PIECE_CLICK_ROTATE: return "GAME_PIECE_CLICK_ROTATE";
    case MsgType::GAME_CLOSE_SETTLE_CURTAIN: return "GAME_CLOSE_SETTLE_CURTAIN";
    case MsgType::GAME_SHOW_SETTLE_CURTAIN: return "GAME_SHOW_SETTLE_CURTAIN";
    case MsgType::GAME_PIECE_ANNIHILATE_END: return "GAME_PIECE_ANNIHILATE_END";
    case MsgType::GAME_PIECE_MATCH: return "GAME_PIECE_MATCH";
    case MsgType::GAME_FLOWER_SHOW_SPIN: return "GAME_FLOWER_SHOW_SPIN";
    case MsgType::GAME_PLAY_BACK: return "GAME_PLAY_BACK";
    case MsgType::GAME_PLAY_BACK_END: return "GAME_PLAY_BACK_END";
    case MsgType::DEV_AUTO_MATCH_IN_MAIN: return "DEV_AUTO_MATCH_IN_MAIN";
    case MsgType::AD_VIDEO_STATE_CHANGE: return "AD_VIDEO_STATE_CHANGE";
    case MsgType::GAME_DATA_RESET: return "GAME_DATA_RESET";
    case MsgType::LOBBY_GUIDE_CLOSED: return "LOBBY_GUIDE_CLOSED";
    case MsgType::LOBBY_GUIDE_FINISHED: return "LOBBY_GUIDE_FINISHED";
    case MsgType::CHOICE_WINDOW_CLOSE: return "CHOICE_WINDOW_CLOSE";
    case MsgType::CHOICE_WINDOW_OPEN: return "CHOICE_WINDOW_OPEN";
    case MsgType::BUY_FURNITURE: return "BUY_FURNITURE";
    case MsgType::CHANGE_FURNITURE_IMAGE: return "CHANGE_FURNITURE_IMAGE";
    case MsgType::HOME_LIST_CLICK: return "HOME_LIST_CLICK";
    case MsgType::CLOSE_PRICE_BTN: return "CLOSE_PRICE_BTN";
    case MsgType::PREVIEW_FURNITURE: return "PREVIEW_FURNITURE";
    case MsgType::PREVIEW_FURNITURE_CLOSE: return "PREVIEW_FURNITURE_CLOSE";
    case MsgType::HOME_COMLETE: return "HOME_COMLETE";
    case MsgType::BACK_MENU_CLICK: return "BACK_MENU_CLICK";
    case MsgType::HOUSE_ROOM_UNLOCK: return "HOUSE_ROOM_UNLOCK";
    // A new case can go anywhere in the switch but must return like the others; without that it
    // would run on into the next case or the fallback and give the wrong text.
    case MsgType::HOUSE_ROOM_UNLOCK_ANM_END: return "HOUSE_ROOM_UNLOCK_ANM_END";
  }
  // Kept per thread so the text stays valid while the caller uses it.
  thread_local std::string unknown;
  // If 5000 has no case, the text becomes "MsgType(5000)", replacing what the thread's previous
  // unlisted value left here. The cast supplies the plain number that std::to_string takes.
  unknown = "MsgType(" + std::to_string(static_cast<std::int32_t>(type)) + ")";
  // The string outlives the call because it is thread_local; with an ordinary local this pointer
  // would dangle on return.
  return unknown.c_str();
}

}  // namespace tangent
