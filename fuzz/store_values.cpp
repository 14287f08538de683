// The progress store's values as the screens read them: whatever another version, a damaged
// file or a hand-edited one left under the app's keys (any type, any value, including values
// of the wrong type and numbers far outside what the app writes), and then a screen opened on
// them and run for a few frames.
//
// Input: a screen byte, then records of a key byte, a type byte and the value (four bytes for
// an int or a float, bit for bit, so NaN and infinities too; a length byte and the bytes for a
// string).
#include <cstring>
#include <string>
#include <vector>

#include "content/CTextManeger.h"
#include "content/StoreKeys.h"
#include "fuzz/FuzzSupport.h"
#include "platform/store/ProgressStore.h"

namespace {

std::vector<std::string> AppKeys() {
    using namespace StoreKeys;
    std::vector<std::string> keys(std::begin(kFixedKeys), std::end(kFixedKeys));
    for (const char* kana : {"a", "i", "u", "ka", "ki", "ga", "sa", "kya", "n", "wo"}) {
        for (const std::string& key :
             {PracticeCount(kana), ShutudaiCount(kana), MachigaiCount(kana), PointGetTime(kana)})
            keys.push_back(key);
    }
    for (int row = 0; row < 30; row += 3) {
        keys.push_back(HandWriteUnlock(row));
        keys.push_back(HandWriteUnlockSet(row));
    }
    for (int set = 0; set < 6; ++set) {
        for (const std::string& key : {SetHandWriteUnlock(set), PracticeOpen(set),
                                       PictureCardPracticeOpen(set), TestOpen(set)})
            if (!key.empty()) keys.push_back(key);
        for (const char letter : {kPronunciationTest, kWordTest}) {
            keys.push_back(TimeChallengeBest(set, letter));
            for (int level = 1; level <= 3; ++level) {
                keys.push_back(TestBestRecord(set, letter, level));
                keys.push_back(TestClear(set, letter, level));
            }
        }
    }
    return keys;
}

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Has(std::size_t n) const { return m_at + n <= m_size; }
    std::uint8_t Byte() { return m_data[m_at++]; }
    template <class T>
    T Raw() {
        T value;
        std::memcpy(&value, m_data + m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    std::string Bytes(std::size_t n) {
        std::string text(reinterpret_cast<const char*>(m_data + m_at), n);
        m_at += n;
        return text;
    }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> keys = AppKeys();
    static const char* const screens[] = {"WritePracticeScene", "TestScene", "PicturePracticeScene",
                                          "DemoScene"};
    if (size == 0) return 0;
    Reader in(data, size);
    const char* screen = screens[in.Byte() % 4];
    auto& store = eng::ProgressStore::Instance();
    store.DeleteAll();
    while (in.Has(2)) {
        const std::string& key = keys[in.Byte() % keys.size()];
        const std::uint8_t type = in.Byte() % 3;
        if (type == 0 && in.Has(4)) {
            store.SetInt(key, in.Raw<std::int32_t>());
        } else if (type == 1 && in.Has(4)) {
            store.SetFloat(key, in.Raw<float>());
        } else if (type == 2 && in.Has(1)) {
            const std::size_t length = in.Byte();
            store.SetString(key, in.Bytes(in.Has(length) ? length : 0));
        }
    }
    // The language is read from the store when the texts load.
    CTextManeger::Unload();
    CTextManeger::Start();
    fuzz::ShowScreen(screen, 8);
    return 0;
}
