/*
 * Holds the fixed tables of six kana sets and answers questions about sets, rows and labels. A
 * kana is addressed by its set number and its index in that set; a row is a slice of such indexes,
 * and rows are numbered in one run across the four sets that have them. The other functions reach
 * the tables through KanaSetEntries, and KanaRows builds the row list on first use for the rest to
 * search. Order carries meaning: moving an entry or a row changes what an index or row number
 * refers to. The label and word functions work on UTF-8 bytes and read no table.
 */
#include "content/KanaSets.h"

#include <cstddef>

namespace {

// The content tables, cell for cell: file name, label, example word, romanized example,
// stroke count (0 for the youon sets). Function-local so that other files' static initializers
// may read them.

// Set 0: hiragana, 46 kana.
const std::vector<KanaEntry>& HiraganaEntries() {
    // Built on the first call and kept until the program ends. The rows in AppendBasicRows cut
    // this list by position, so an entry added or moved here needs kFirst and kCount changed too.
    // The file name is not the reading: "si" is labelled "shi" and "hu" is labelled "fu", so take
    // the reading from the label.
    static const std::vector<KanaEntry> entries = {
        {"a", "あ[a]", "あめ", "AME", 3},
        {"i", "い[i]", "いちご", "ICHIGO", 2},
        {"u", "う[u]", "うし", "USHI", 2},
        {"e", "え[e]", "えんぴつ", "ENPITSU", 2},
        {"o", "お[o]", "おにぎり", "ONIGIRI", 3},
        {"ka", "か[ka]", "かさ", "KASA", 3},
        {"ki", "き[ki]", "きしゃ", "KISHA", 4},
        {"ku", "く[ku]", "くるま", "KURUMA", 1},
        {"ke", "け[ke]", "けむし", "KEMUSHI", 3},
        {"ko", "こ[ko]", "こうもり", "KOUMORI", 2},
        {"sa", "さ[sa]", "さくらんぼ", "SAKURANBO", 3},
        {"si", "し[shi]", "しんごう", "SHINGOU", 1},
        {"su", "す[su]", "すいか", "SUIKA", 2},
        {"se", "せ[se]", "せんべい", "SENBEI", 3},
        {"so", "そ[so]", "そば", "SOBA", 1},
        {"ta", "た[ta]", "たこ", "TAKO", 4},
        {"ti", "ち[chi]", "ちきん", "CHIKIN", 2},
        {"tu", "つ[tsu]", "つばさ", "TSUBASA", 1},
        {"te", "て[te]", "てぶくろ", "TEBUKURO", 1},
        {"to", "と[to]", "とら", "TORA", 2},
        {"na", "な[na]", "なし", "NASHI", 4},
        {"ni", "に[ni]", "にんじん", "NINJIN", 3},
        {"nu", "ぬ[nu]", "ぬいぐるみ", "NUIGURUMI", 2},
        {"ne", "ね[ne]", "ねこ", "NEKO", 2},
        {"no", "の[no]", "のこぎり", "NOKOGIRI", 1},
        {"ha", "は[ha]", "はさみ", "HASAMI", 3},
        {"hi", "ひ[hi]", "ひこうき", "HIKOUKI", 1},
        {"hu", "ふ[fu]", "ふね", "FUNE", 4},
        {"he", "へ[he]", "へび", "HEBI", 1},
        {"ho", "ほ[ho]", "ほし", "HOSHI", 4},
        {"ma", "ま[ma]", "まくら", "MAKURA", 3},
        {"mi", "み[mi]", "みかん", "MIKAN", 2},
        {"mu", "む[mu]", "むしめがね", "MUSHIMEGANE", 3},
        {"me", "め[me]", "めがね", "MEGANE", 2},
        {"mo", "も[mo]", "もり", "MORI", 3},
        {"ya", "や[ya]", "やかん", "YAKAN", 3},
        {"yu", "ゆ[yu]", "ゆきだるま", "YUKIDARUMA", 2},
        {"yo", "よ[yo]", "よる", "YORU", 2},
        {"ra", "ら[ra]", "らいおん", "RAION", 2},
        {"ri", "り[ri]", "りんご", "RINGO", 2},
        {"ru", "る[ru]", "るびー", "RUBII", 1},
        {"re", "れ[re]", "れいぞうこ", "REIZOUKO", 2},
        {"ro", "ろ[ro]", "ろうそく", "ROUSOKU", 1},
        {"wa", "わ[wa]", "わに", "WANI", 2},
        {"wo", "を[wo]", "じをかく", "JIWOKAKU", 3},
        {"nn", "ん[n]", "ぱんだ", "PANDA", 1},
    };
    return entries;
}

// Set 1: hiragana dakuon (voiced and half-voiced), 25 kana.
const std::vector<KanaEntry>& HiraganaDakuonEntries() {
    // Five full rows of five, which AppendDakuonRows relies on when it computes starts as
    // multiples of five. Readings repeat within the set: "zi" and "di" are both labelled "ji", and
    // "zu" and "du" both "zu", so a reading cannot serve as a key, while the file name can.
    static const std::vector<KanaEntry> entries = {
        {"ga", "が[ga]", "がびょう", "GABYOU", 5},
        {"gi", "ぎ[gi]", "ぎんこう", "GINKOU", 6},
        {"gu", "ぐ[gu]", "ぐみ", "GUMI", 3},
        {"ge", "げ[ge]", "げんきん", "GENKIN", 5},
        {"go", "ご[go]", "ごみばこ", "GOMIBAKO", 4},
        {"za", "ざ[za]", "ざいほう", "ZAIHOU", 5},
        {"zi", "じ[ji]", "じてんしゃ", "JITENSHA", 3},
        {"zu", "ず[zu]", "ずぼん", "ZUBON", 4},
        {"ze", "ぜ[ze]", "ぜりー", "ZERII", 5},
        {"zo", "ぞ[zo]", "ぞう", "ZOU", 3},
        {"da", "だ[da]", "だいこん", "DAIKON", 6},
        {"di", "ぢ[ji]", "はなぢ", "HANAJI", 4},
        {"du", "づ[zu]", "みかづき", "MIKAZUKI", 3},
        {"de", "で[de]", "でんわ", "DENWA", 3},
        {"doo", "ど[do]", "どみの", "DOMINO", 4},
        {"ba", "ば[ba]", "ばなな", "BANANA", 5},
        {"bi", "び[bi]", "びすけっと", "BISUKETTO", 3},
        {"bu", "ぶ[bu]", "ぶどう", "BUDOU", 6},
        {"be", "べ[be]", "べっど", "BEDDO", 3},
        {"bo", "ぼ[bo]", "ぼうし", "BOUSHI", 6},
        {"pa", "ぱ[pa]", "ぱん", "PAN", 4},
        {"pi", "ぴ[pi]", "ぴあの", "PIANO", 2},
        {"pu", "ぷ[pu]", "ぷーる", "PUURU", 5},
        {"pe", "ぺ[pe]", "ぺんぎん", "PENGIN", 2},
        {"po", "ぽ[po]", "ぽっと", "POTTO", 5},
    };
    return entries;
}

// Set 2: hiragana youon (contracted sounds), 36 kana.
const std::vector<KanaEntry>& HiraganaYouonEntries() {
    // Twelve groups of three. Each label starts with two characters, so KanaOfLabel must be called
    // with its youon argument true. BuildRows makes no rows for this set. The zero in the last
    // column means that no stroke count is given, not a kana without strokes.
    static const std::vector<KanaEntry> entries = {
        {"kya", "きゃ[kya]", "きゃべつ", "KYABETSU", 0},
        {"kyu", "きゅ[kyu]", "きゅうり", "KYUURI", 0},
        {"kyo", "きょ[kyo]", "きょく", "KYOKU", 0},
        {"gya", "ぎゃ[gya]", "ぎゃんぐ", "GYANGU", 0},
        {"gyu", "ぎゅ[gyu]", "ぎゅうにゅう", "GYUUNYUU", 0},
        {"gyo", "ぎょ[gyo]", "ぎょうざ", "GYOUZA", 0},
        {"sha", "しゃ[sha]", "しゃしん", "SHASHIN", 0},
        {"shu", "しゅ[shu]", "しゅりけん", "SHURIKEN", 0},
        {"sho", "しょ[sho]", "しょうゆ", "SHOUYU", 0},
        {"ja", "じゃ[ja]", "じゃがいも", "JAGAIMO", 0},
        {"ju", "じゅ[ju]", "じゅう", "JUU", 0},
        {"jo", "じょ[jo]", "じょおう", "JOOU", 0},
        {"cha", "ちゃ[cha]", "おちゃ", "OCHA", 0},
        {"chu", "ちゅ[chu]", "ちゅうしゃ", "CHUUSHA", 0},
        {"cho", "ちょ[cho]", "ちょうちょ", "CHOUCHO", 0},
        {"dya", "ぢゃ[ja]", "どんぶりぢゃわん", "DONBURIJAWAN", 0},
        {"dyu", "ぢゅ[ju]", "せかいぢゅう", "SEKAIJUU", 0},
        {"dyo", "ぢょ[jo]", "ぢょか", "JOKA", 0},
        {"nya", "にゃ[nya]", "こんにゃく", "KONNYAKU", 0},
        {"nyu", "にゅ[nyu]", "にゅうよく", "NYUUYOKU", 0},
        {"nyo", "にょ[nyo]", "にょいぼう", "NYOIBOU", 0},
        {"hya", "ひゃ[hya]", "ひゃく", "HYAKU", 0},
        {"hyu", "ひゅ[hyu]", "ひゅーず", "HYUUZU", 0},
        {"hyo", "ひょ[hyo]", "ひょうたん", "HYOUTAN", 0},
        {"bya", "びゃ[bya]", "さんびゃく", "SANBYAKU", 0},
        {"byu", "びゅ[byu]", "いんたびゅー", "INTABYUU", 0},
        {"byo", "びょ[byo]", "びょういん", "BYOUIN", 0},
        {"pya", "ぴゃ[pya]", "ろっぴゃく", "ROPPYAKU", 0},
        {"pyu", "ぴゅ[pyu]", "こんぴゅーた", "KONPYUUTA", 0},
        {"pyo", "ぴょ[pyo]", "でんぴょう", "DENPYOU", 0},
        {"mya", "みゃ[mya]", "さんみゃく", "SANMYAKU", 0},
        {"myu", "みゅ[myu]", "みゅーじあむ", "MYUUJIAMU", 0},
        {"myo", "みょ[myo]", "みょうが", "MYOUGA", 0},
        {"rya", "りゃ[rya]", "りゃま", "RYAMA", 0},
        {"ryu", "りゅ[ryu]", "りゅう", "RYUU", 0},
        {"ryo", "りょ[ryo]", "りょうり", "RYOURI", 0},
    };
    return entries;
}

// Set 3: katakana, 46 kana.
const std::vector<KanaEntry>& KatakanaEntries() {
    // Same order as set 0, with each file name being the hiragana one plus "_kana".
    // HiraganaFileName relies on that suffix, and sharing the order lets both sets use one row
    // layout. Stroke counts are separate: "hu" has 4 and "hu_kana" has 1.
    static const std::vector<KanaEntry> entries = {
        {"a_kana", "ア[a]", "アリ", "ARI", 2},
        {"i_kana", "イ[i]", "イヌ", "INU", 2},
        {"u_kana", "ウ[u]", "ウマ", "UMA", 3},
        {"e_kana", "エ[e]", "エノグ", "ENOGU", 3},
        {"o_kana", "オ[o]", "オバケ", "OBAKE", 3},
        {"ka_kana", "カ[ka]", "カモメ", "KAMOME", 2},
        {"ki_kana", "キ[ki]", "キリン", "KIRIN", 3},
        {"ku_kana", "ク[ku]", "クマ", "KUMA", 2},
        {"ke_kana", "ケ[ke]", "ケーキ", "KEEKI", 3},
        {"ko_kana", "コ[ko]", "コアラ", "KOARA", 2},
        {"sa_kana", "サ[sa]", "サル", "SARU", 3},
        {"si_kana", "シ[shi]", "シカ", "SHIKA", 3},
        {"su_kana", "ス[su]", "スズメ", "SUZUME", 2},
        {"se_kana", "セ[se]", "セミ", "SEMI", 2},
        {"so_kana", "ソ[so]", "ソリ", "SORI", 2},
        {"ta_kana", "タ[ta]", "タヌキ", "TANUKI", 3},
        {"ti_kana", "チ[chi]", "チーズ", "CHIIZU", 3},
        {"tu_kana", "ツ[tsu]", "ツバメ", "TSUBAME", 3},
        {"te_kana", "テ[te]", "テニス", "TENISU", 3},
        {"to_kana", "ト[to]", "トマト", "TOMATO", 2},
        {"na_kana", "ナ[na]", "ナス", "NASU", 2},
        {"ni_kana", "ニ[ni]", "ニジ", "NIJI", 2},
        {"nu_kana", "ヌ[nu]", "ヌリエ", "NURIE", 2},
        {"ne_kana", "ネ[ne]", "ネズミ", "NEZUMI", 4},
        {"no_kana", "ノ[no]", "ノート", "NOOTO", 1},
        {"ha_kana", "ハ[ha]", "ハチ", "HACHI", 2},
        {"hi_kana", "ヒ[hi]", "ヒマワリ", "HIMAWARI", 2},
        {"hu_kana", "フ[fu]", "フウセン", "FUUSEN", 1},
        {"he_kana", "ヘ[he]", "ヘアー", "HEAA", 1},
        {"ho_kana", "ホ[ho]", "ホタル", "HOTARU", 4},
        {"ma_kana", "マ[ma]", "マイク", "MAIKU", 2},
        {"mi_kana", "ミ[mi]", "ミミズ", "MIMIZU", 3},
        {"mu_kana", "ム[mu]", "ムギ", "MUGI", 2},
        {"me_kana", "メ[me]", "メダマヤキ", "MEDAMAYAKI", 2},
        {"mo_kana", "モ[mo]", "モミジ", "MOMIJI", 3},
        {"ya_kana", "ヤ[ya]", "ヤギ", "YAGI", 2},
        {"yu_kana", "ユ[yu]", "ユーフォー", "YUUFOO", 2},
        {"yo_kana", "ヨ[yo]", "ヨット", "YOTTO", 3},
        {"ra_kana", "ラ[ra]", "ラクダ", "RAKUDA", 2},
        {"ri_kana", "リ[ri]", "リボン", "RIBON", 2},
        {"ru_kana", "ル[ru]", "ルーレット", "RUURETTO", 2},
        {"re_kana", "レ[re]", "レモン", "REMON", 1},
        {"ro_kana", "ロ[ro]", "ロケット", "ROKETTO", 3},
        {"wa_kana", "ワ[wa]", "ワシ", "WASHI", 2},
        {"wo_kana", "ヲ[wo]", "テヲフル", "TEWOFURU", 3},
        {"nn_kana", "ン[n]", "タンバリン", "TANBARIN", 2},
    };
    return entries;
}

// Set 4: katakana dakuon, 25 kana.
const std::vector<KanaEntry>& KatakanaDakuonEntries() {
    // Matches set 1 entry by entry, including the "doo" spelling with its label "do", so an index
    // means the same sound in both sets.
    static const std::vector<KanaEntry> entries = {
        {"ga_kana", "ガ[ga]", "ガム", "GAMU", 4},
        {"gi_kana", "ギ[gi]", "ギター", "GITAA", 5},
        {"gu_kana", "グ[gu]", "グラス", "GURASU", 4},
        {"ge_kana", "ゲ[ge]", "ゲーム", "GEEMU", 5},
        {"go_kana", "ゴ[go]", "ゴルフ", "GORUFU", 4},
        {"za_kana", "ザ[za]", "ピザ", "PIZA", 5},
        {"zi_kana", "ジ[ji]", "ジシャク", "JISHAKU", 5},
        {"zu_kana", "ズ[zu]", "パズル", "PAZURU", 4},
        {"ze_kana", "ゼ[ze]", "ゼロ", "ZERO", 4},
        {"zo_kana", "ゾ[zo]", "ゾウ", "ZOU", 4},
        {"da_kana", "ダ[da]", "ダテマキ", "DATEMAKI", 5},
        {"di_kana", "ヂ[ji]", "チヂミ", "CHIJIMI", 5},
        {"du_kana", "ヅ[zu]", "ミカヅキ", "MIKAZUKI", 5},
        {"de_kana", "デ[de]", "デンキ", "DENKI", 5},
        {"doo_kana", "ド[do]", "ドーナツ", "DOONATSU", 4},
        {"ba_kana", "バ[ba]", "バス", "BASU", 4},
        {"bi_kana", "ビ[bi]", "ビーチ", "BIICHI", 4},
        {"bu_kana", "ブ[bu]", "ブタ", "BUTA", 3},
        {"be_kana", "ベ[be]", "ベビー", "BEBII", 3},
        {"bo_kana", "ボ[bo]", "ボーリング", "BOORINGU", 6},
        {"pa_kana", "パ[pa]", "パンツ", "PANTSU", 3},
        {"pi_kana", "ピ[pi]", "ピーマン", "PIIMAN", 3},
        {"pu_kana", "プ[pu]", "プリンター", "PURINTAA", 2},
        {"pe_kana", "ペ[pe]", "ペン", "PEN", 2},
        {"po_kana", "ポ[po]", "ポテト", "POTETO", 5},
    };
    return entries;
}

// Set 5: katakana youon, 36 kana.
const std::vector<KanaEntry>& KatakanaYouonEntries() {
    // Runs parallel to set 2, with the suffix added to each file name; like that set it has no
    // stroke counts and no rows.
    static const std::vector<KanaEntry> entries = {
        {"kya_kana", "キャ[kya]", "キャベツ", "KYABETSU", 0},
        {"kyu_kana", "キュ[kyu]", "キュウリ", "KYUURI", 0},
        {"kyo_kana", "キョ[kyo]", "キョク", "KYOKU", 0},
        {"gya_kana", "ギャ[gya]", "ギャング", "GYANGU", 0},
        {"gyu_kana", "ギュ[gyu]", "ギュウニュウ", "GYUUNYUU", 0},
        {"gyo_kana", "ギョ[gyo]", "ギョウザ", "GYOUZA", 0},
        {"sha_kana", "シャ[sha]", "シャシン", "SHASHIN", 0},
        {"shu_kana", "シュ[shu]", "シュリケン", "SHURIKEN", 0},
        {"sho_kana", "ショ[sho]", "ショウユ", "SHOUYU", 0},
        {"ja_kana", "ジャ[ja]", "ジャガイモ", "JAGAIMO", 0},
        {"ju_kana", "ジュ[ju]", "ジュウ", "JUU", 0},
        {"jo_kana", "ジョ[jo]", "ジョオウ", "JOOU", 0},
        {"cha_kana", "チャ[cha]", "オチャ", "OCHA", 0},
        {"chu_kana", "チュ[chu]", "チュウシャ", "CHUUSHA", 0},
        {"cho_kana", "チョ[cho]", "チョウチョ", "CHOUCHO", 0},
        {"dya_kana", "ヂャ[ja]", "ドンブリヂャワン", "DONBURIJAWAN", 0},
        {"dyu_kana", "ヂュ[ju]", "セカイヂュウ", "SEKAIJUU", 0},
        {"dyo_kana", "ヂョ[jo]", "ヂョカ", "JOKA", 0},
        {"nya_kana", "ニャ[nya]", "コンニャク", "KONNYAKU", 0},
        {"nyu_kana", "ニュ[nyu]", "ニュウヨク", "NYUUYOKU", 0},
        {"nyo_kana", "ニョ[nyo]", "ニョイボウ", "NYOIBOU", 0},
        {"hya_kana", "ヒャ[hya]", "ヒャク", "HYAKU", 0},
        {"hyu_kana", "ヒュ[hyu]", "ヒューズ", "HYUUZU", 0},
        {"hyo_kana", "ヒョ[hyo]", "ヒョウタン", "HYOUTAN", 0},
        {"bya_kana", "ビャ[bya]", "サンビャク", "SANBYAKU", 0},
        {"byu_kana", "ビュ[byu]", "インタビュー", "INTABYUU", 0},
        {"byo_kana", "ビョ[byo]", "ビョウイン", "BYOUIN", 0},
        {"pya_kana", "ピャ[pya]", "ロッピャク", "ROPPYAKU", 0},
        {"pyu_kana", "ピュ[pyu]", "コンピュータ", "KONPYUUTA", 0},
        {"pyo_kana", "ピョ[pyo]", "デンピョウ", "DENPYOU", 0},
        {"mya_kana", "ミャ[mya]", "サンミャク", "SANMYAKU", 0},
        {"myu_kana", "ミュ[myu]", "ミュージアム", "MYUUJIAMU", 0},
        {"myo_kana", "ミョ[myo]", "ミョウガ", "MYOUGA", 0},
        {"rya_kana", "リャ[rya]", "リャマ", "RYAMA", 0},
        {"ryu_kana", "リュ[ryu]", "リュウ", "RYUU", 0},
        {"ryo_kana", "リョ[ryo]", "リョウリ", "RYOURI", 0},
    };
    return entries;
}

// Rows of a basic set: ten rows of five, except ya (3) and wa (3); ra and wa start two early.
void AppendBasicRows(std::vector<KanaRow>& rows, int setNumber, const char* const labels[10]) {
    // Each start is the previous start plus the previous count: 35 + 3 = 38 and 38 + 5 = 43. The
    // last row ends at 43 + 3 = 46, the size of a basic set. Change both tables together, or rows
    // will overlap or leave kana out.
    static constexpr int kFirst[10] = {0, 5, 10, 15, 20, 25, 30, 35, 38, 43};
    static constexpr int kCount[10] = {5, 5, 5, 5, 5, 5, 5, 3, 5, 3};
    for (int n = 0; n < 10; ++n) {
        // The size before the push is the new row's number, so numbering continues over all sets
        // and each row's number equals its position in the vector.
        rows.push_back({static_cast<int>(rows.size()), setNumber, kFirst[n], kCount[n], labels[n]});
    }
}

void AppendDakuonRows(std::vector<KanaRow>& rows, int setNumber, const char* const labels[5]) {
    for (int n = 0; n < 5; ++n) {
        // All five rows are full, so no table is needed: the starts are 0, 5, 10, 15 and 20, and
        // the last row ends at index 24.
        rows.push_back({static_cast<int>(rows.size()), setNumber, 5 * n, 5, labels[n]});
    }
}

std::vector<KanaRow> BuildRows() {
    static const char* const kHiraganaLabels[10] = {"あ", "か", "さ", "た", "な",
                                                    "は", "ま", "や", "ら", "わ"};
    static const char* const kHiraganaDakuonLabels[5] = {"が", "ざ", "だ", "ば", "ぱ"};
    static const char* const kKatakanaLabels[10] = {"ア", "カ", "サ", "タ", "ナ",
                                                    "ハ", "マ", "ヤ", "ラ", "ワ"};
    static const char* const kKatakanaDakuonLabels[5] = {"ガ", "ザ", "ダ", "バ", "パ"};
    std::vector<KanaRow> rows;
    // The order of these four calls fixes the row numbers: set 0 gets 0 to 9, set 1 gets 10 to 14,
    // set 3 gets 15 to 24 and set 4 gets 25 to 29. Swapping calls or adding one in between
    // renumbers every row after it.
    AppendBasicRows(rows, 0, kHiraganaLabels);
    AppendDakuonRows(rows, 1, kHiraganaDakuonLabels);
    AppendBasicRows(rows, 3, kKatakanaLabels);
    AppendDakuonRows(rows, 4, kKatakanaDakuonLabels);
    return rows;
}

// Length of the UTF-8 sequence that starts with LEAD.
std::size_t Utf8Length(unsigned char lead) {
    // The high bits of the first byte give the length. The kana in the tables take three bytes
    // each: "あ" starts with 0xE3, and 0xE3 >> 4 is 0xE.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A continuation byte or an invalid lead counts as one byte, so a caller stepping through a
    // string always moves forward.
    return 1;
}

}  // namespace

const std::vector<KanaEntry>& KanaSetEntries(int setNumber) {
    // The cases are the only link between a set number and its table; the number is not stored in
    // the entries. The references stay valid for the rest of the program, since each table is a
    // static local.
    switch (setNumber) {
        case 0:
            return HiraganaEntries();
        case 1:
            return HiraganaDakuonEntries();
        case 2:
            return HiraganaYouonEntries();
        case 3:
            return KatakanaEntries();
        case 4:
            return KatakanaDakuonEntries();
        case 5:
            return KatakanaYouonEntries();
        default: {
            // An unknown number gets a shared empty list, so callers can loop over it or take its
            // size without a check, but they must not index into it untested.
            static const std::vector<KanaEntry> none;
            return none;
        }
    }
}

int KanaSetSize(int setNumber) {
    // Gives 0 for an unknown set, which makes an index check against it fail for every index.
    return static_cast<int>(KanaSetEntries(setNumber).size());
}

bool KanaSetHasStrokes(int setNumber) {
    // Listed by hand, not derived from the tables: these are the sets whose entries carry stroke
    // counts above zero. An unknown number gives false, so false does not by itself mean a youon
    // set.
    return setNumber == 0 || setNumber == 1 || setNumber == 3 || setNumber == 4;
}

bool IsYouonSet(int setNumber) {
    return setNumber == 2 || setNumber == 5;
}

bool IsKatakanaSet(int setNumber) {
    // Covers all three katakana sets, youon included. As the sets come in two blocks of three, a
    // katakana set is its hiragana counterpart plus 3.
    return setNumber >= 3 && setNumber <= 5;
}

const std::vector<KanaRow>& KanaRows() {
    // Built once, on the first call, and constant afterwards, so pointers to its rows remain
    // valid.
    static const std::vector<KanaRow> rows = BuildRows();
    return rows;
}

const KanaRow* KanaRowByNumber(int rowNumber) {
    // The limit is the declared constant, not the size of the built list, so it must not exceed
    // the 30 rows that BuildRows makes.
    if (rowNumber < 0 || rowNumber >= kKanaRowCount) return nullptr;
    // Indexing by number works because each row's number is its position in the list. The caller
    // gets a pointer into the shared list and must not delete it.
    return &KanaRows()[static_cast<std::size_t>(rowNumber)];
}

std::vector<KanaRow> KanaRowsOfSet(int setNumber) {
    std::vector<KanaRow> result;
    // Copies the matching rows in list order, so the position in the result is the row's place
    // within its set. The youon sets and unknown numbers give an empty result.
    for (const KanaRow& row : KanaRows())
        if (row.setNumber == setNumber) result.push_back(row);
    return result;
}

int KanaRowFirstIndex(int setNumber, int rowInSet) {
    const std::vector<KanaRow> rows = KanaRowsOfSet(setNumber);
    // For a set without rows the size is 0, so every ROWINSET is refused here. Otherwise set 0
    // with row 8 gives 38, and set 4 with row 2 gives 10.
    if (rowInSet < 0 || rowInSet >= static_cast<int>(rows.size())) return -1;
    return rows[static_cast<std::size_t>(rowInSet)].firstIndex;
}

int KanaRowNumberOf(int setNumber, int kanaIndex) {
    for (const KanaRow& row : KanaRows()) {
        // The upper bound is exclusive, so neighbouring rows never both match. Set 3 with index 40
        // falls in the row covering 38 to 42 and gives number 23.
        if (row.setNumber == setNumber && kanaIndex >= row.firstIndex &&
            kanaIndex < row.firstIndex + row.count)
            return row.rowNumber;
    }
    // Reached for the youon sets, for unknown sets and for an index outside the set.
    return -1;
}

int KanaSetNumber(int practiceIsHiragana, int practiceCategoryNumber) {
    // Both arguments count from 1: the first is 1 for hiragana and 2 for katakana, the second runs
    // from 1 to 3. So (1, 1) gives 0 and (2, 3) gives 3 + 2 = 5. Nothing is range-checked: (1, 4)
    // gives 3, a katakana set, and (0, 1) gives -3, which KanaSetEntries answers with the empty
    // list.
    return (practiceIsHiragana - 1) * 3 + (practiceCategoryNumber - 1);
}

std::string HiraganaFileName(const std::string& fileName) {
    static const std::string kSuffix = "_kana";
    // The length is tested first because the subtraction is unsigned and would wrap for a name
    // shorter than the suffix. "ka_kana" becomes "ka", while "ka" comes back unchanged.
    if (fileName.size() >= kSuffix.size() &&
        fileName.compare(fileName.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
        return fileName.substr(0, fileName.size() - kSuffix.size());
    return fileName;
}

std::string KanaOfLabel(const std::string& label, bool youon) {
    std::size_t end = 0;
    // Steps over one or two whole characters, not bytes. "か[ka]" gives "か" after 3 bytes, and
    // "きゃ[kya]" gives "きゃ" after 6. The flag has to match the set: without it the second label
    // gives only "き", and with it the first gives "か[".
    for (int characters = youon ? 2 : 1; characters > 0 && end < label.size(); --characters)
        end += Utf8Length(static_cast<unsigned char>(label[end]));
    // If the label ends in the middle of a character, END can lie past its last byte; it is then
    // cut back to the label's length.
    return label.substr(0, end < label.size() ? end : label.size());
}

std::string RomajiOfLabel(const std::string& label) {
    std::size_t open = label.find('[');
    // Searching from OPEN skips any closing bracket before the opening one. If there was no
    // opening bracket, the search starts at npos and finds nothing either.
    std::size_t close = label.find(']', open);
    if (open == std::string::npos || close == std::string::npos) return "";
    // For "し[shi]" the brackets are at bytes 3 and 7, so this takes 7 - 3 - 1 = 3 bytes from byte
    // 4: "shi".
    return label.substr(open + 1, close - open - 1);
}

std::string MarkKanaInWord(const std::string& word, const std::string& kana,
                           const std::string& colour) {
    // Needed for the loop below to end: an empty string is found at every position and FROM would
    // never advance.
    if (kana.empty()) return word;
    std::string marked;
    std::size_t from = 0;
    while (true) {
        // Searches the original word, not the marked copy, so inserted tags are never matched.
        // Comparing bytes is enough, because a whole UTF-8 character cannot match from the middle
        // of another one. Hiragana does not match katakana, so WORD and KANA must come from the
        // same script.
        std::size_t at = word.find(kana, from);
        if (at == std::string::npos) break;
        marked += word.substr(from, at - from) + "<color=" + colour + ">" + kana + "</color>";
        // Continues behind the match, so every separate occurrence is marked: "ちょうちょ" with "ちょ"
        // gets two marks with a plain "う" between them.
        from = at + kana.size();
    }
    // Adds what follows the last match. Without a match this is the whole word, and when the word
    // ends with the kana it is empty.
    return marked + word.substr(from);
}
