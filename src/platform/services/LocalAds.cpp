/*
 * Stands in for an advert SDK with the app's own content: a banner of rotating tips, a tip card as
 * the interstitial, and a short kana-drawing lesson as the rewarded video. LocalAds keeps its data
 * in a shared State, opens each advert from a prefab, hands it its content and callbacks, and
 * sends most answers to the app through the world's timers. The overlays run themselves frame by
 * frame and report back once, either through their own closing callback or, when destroyed from
 * outside, through onGone. Those callbacks hold State weakly, because an overlay can outlast
 * LocalAds. A list view and a press button for the same screens are here too.
 */
#include "platform/services/LocalAds.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>

#include "platform/engine/DateTime.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/engine/Xml.h"
#include "platform/os/Audio.h"
#include "platform/services/LocalGames.h"
#include "platform/services/LocalSdkText.h"
#include "platform/widgets/Tweens.h"

namespace eng {

namespace {

// LOCAL is measured from the centre of the rect, so half of SIZE reaches to each side; a point
// exactly on the edge counts as inside.
bool InRect(Vec2 local, Vec2 size) {
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

// A clip found in neither format is passed over in silence, so sounds are optional for every
// caller.
void PlayIfPresent(const std::string& clip, float volume) {
    if (Resources::Exists(clip, {".ogg", ".wav"}))
        Audio::PlayOneShot(AudioClip::Load(clip), volume);
}

// Takes a null object, or one without a Text, and does nothing; callers can therefore hand over
// the result of LocalSdkPart unchecked.
void SetText(GameObject* object, const std::string& text) {
    if (auto* widget = object ? object->GetComponent<Text>() : nullptr) widget->SetText(text);
}

// Appends an element with attributes to a layout built in code.
XmlNode Add(XmlNode parent, const char* tag,
            std::initializer_list<std::pair<const char*, std::string>> attributes) {
    XmlNode node = parent.append_child(tag);
    for (auto& [name, value] : attributes) node.append_attribute(name) = value.c_str();
    return node;
}

// A stream writes 590 as "590" and 0.5 as "0.5", where std::to_string would pad both to six
// decimals.
std::string Num(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// ---- Shared pieces

void LocalSdkButton::OnPointerDown() {
    // Only the shrink and the click depend on interactable; the base class hears of the press
    // either way and decides for itself what to do with it.
    if (interactable) {
        TweenOptions options;
        options.ease = Ease::Linear;
        Tweens::ScaleTo(gameObject(), {0.94f, 0.94f, 1}, 0.08f, options);
        PlayIfPresent("raw/click", 0.3f);
    }
    PressArea::OnPointerDown();
}

// Grows back without asking for interactable, so a button disabled while it was held down does not
// stay shrunken.
void LocalSdkButton::OnPointerUp() {
    TweenOptions options;
    options.ease = Ease::Spring;
    Tweens::ScaleTo(gameObject(), {1, 1, 1}, 0.3f, options);
    PressArea::OnPointerUp();
}

// Read afresh each frame, so code that changes interactable has no look to update.
void LocalSdkButton::Update(float) {
    if (auto* group = gameObject()->GetComponent<CanvasGroup>())
        group->alpha = interactable ? 1.f : 0.55f;
}

// An attribute left out of the layout keeps the value the field already has.
void LocalSdkListView::Configure(const XmlNode& node) {
    rowHeight = node.attribute("rowHeight").as_float(rowHeight);
    gap = node.attribute("gap").as_float(gap);
}

void LocalSdkListView::Publish(FieldWriter& out) const {
    out.Field("rowCount", static_cast<int>(m_rowCount));
}

// Replaces the whole list: the old rows are destroyed, then each new one is written as a small XML
// layout and built under the first child, which serves as the scrolled content. Without that child
// nothing changes, the row count included.
void LocalSdkListView::SetRows(const std::vector<LocalSdkListRow>& rows) {
    GameObject* content = gameObject()->Child(0);
    if (!content) {
        Log::Warn("list " + gameObject()->name + " has no content object; nothing listed");
        return;
    }
    // Counting up by index works as long as Destroy leaves the child in the list for now;
    // FadeAtEdges skips such rows by IsDestroyed.
    for (std::size_t i = 0; i < content->ChildCount(); ++i) content->Child(i)->Destroy();
    m_rowCount = rows.size();

    Vec2 view = gameObject()->size;
    float step = rowHeight + gap;
    // The last row has no gap after it, and the content is at least as high as the view, which
    // also covers an empty list, where the sum is -gap. With rows of 100, a gap of 10, five rows
    // and a view of 400 the extent is 540 and the content sits at -70. Row 0 is then at 220 in the
    // content and 150 in the view, its top edge at 200, the view's top.
    float extent = std::max(view.y, rows.size() * step - gap);
    content->size = {view.x, extent};
    content->localPosition = {0, (view.y - extent) / 2, 0};  // the first row at the top

    float w = view.x;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LocalSdkListRow& row = rows[i];
        std::string name = gameObject()->name + "_Row" + std::to_string(i);
        float y = extent / 2 - i * step - rowHeight / 2;
        bool hasValue = !row.value.empty();
        // The text column begins 112 from the left edge, clear of the badge, and stops 200 short
        // of the right edge when there is a value, else 24. For a width of 600 with a value it
        // runs from -188 to 100, and the value's box from 106 to 286.
        float textLeft = -w / 2 + 112;
        float textWidth = w - 112 - (hasValue ? 200 : 24);

        XmlDocument doc;
        // The nodes belong to doc, so it has to live until BuildFromXml below has read them.
        XmlNode o = Add(doc, "Object",
                        {{"name", name}, {"y", Num(y)}, {"w", Num(w)}, {"h", Num(rowHeight)}});
        Add(o, "Image",
            {{"shape", "rounded"},
             {"radius", "28"},
             {"color", row.highlight ? "#FFEFD2" : "#F6F4FF"},
             {"border", row.highlight ? "#FFC56E" : "#00000000"},
             {"borderWidth", row.highlight ? "4" : "0"}});
        // FadeAtEdges sets its alpha on this group; without it a row would not fade, just vanish
        // once wholly faded out.
        Add(o, "CanvasGroup", {});
        XmlNode badge =
            Add(o, "Object",
                {{"name", name + "_Badge"}, {"x", Num(-w / 2 + 58)}, {"w", "70"}, {"h", "70"}});
        Add(badge, "Image", {{"shape", row.badgeShape}, {"color", row.badgeColor}});
        XmlNode badgeText = Add(badge, "Object",
                                {{"name", name + "_BadgeText"},
                                 {"y", row.badgeShape == "star" ? "-3" : "0"},
                                 {"w", "70"},
                                 {"h", "70"}});
        // The length is counted in bytes: "12" gets the larger size and "100" the smaller, as does
        // a single kana, which takes three bytes in UTF-8.
        Add(badgeText, "Text",
            {{"text", row.badgeText},
             {"size", row.badgeText.size() > 2 ? "24" : "30"},
             {"bold", "true"},
             {"color", "#FFFFFF"},
             {"wrap", "false"}});
        bool hasDetail = !row.detail.empty();
        // Positions are centres with y up. With a detail line the title moves up to span -10 to
        // 40, and the detail below it spans -42 to -8; alone, the title is centred in the row.
        XmlNode title = Add(o, "Object",
                            {{"name", name + "_Title"},
                             {"x", Num(textLeft + textWidth / 2)},
                             {"y", hasDetail ? "15" : "0"},
                             {"w", Num(textWidth)},
                             {"h", hasDetail ? "50" : "80"}});
        Add(title, "Text",
            {{"text", row.title},
             {"size", "29"},
             {"bold", "true"},
             {"color", "#3B3F58"},
             {"align", "left"}});
        if (hasDetail) {
            XmlNode detail = Add(o, "Object",
                                 {{"name", name + "_Detail"},
                                  {"x", Num(textLeft + textWidth / 2)},
                                  {"y", "-25"},
                                  {"w", Num(textWidth)},
                                  {"h", "34"}});
            Add(detail, "Text",
                {{"text", row.detail},
                 {"size", "22"},
                 {"color", "#8A8FA8"},
                 {"align", "left"},
                 {"wrap", "false"}});
        }
        if (hasValue) {
            XmlNode value = Add(
                o, "Object",
                {{"name", name + "_Value"}, {"x", Num(w / 2 - 104)}, {"w", "180"}, {"h", "60"}});
            Add(value, "Text",
                {{"text", row.value},
                 {"size", "30"},
                 {"bold", "true"},
                 {"color", row.highlight ? "#E07A2E" : "#5A5F7A"},
                 {"align", "right"},
                 {"wrap", "false"}});
        }
        World::Get().BuildFromXml(o, content);
    }
    // Done at once, so that rows beyond the edge do not wait for the next Update to be hidden.
    FadeAtEdges();
}

// Repeated each frame because the fade depends on where the content stands, whatever moved it.
void LocalSdkListView::Update(float) {
    FadeAtEdges();
}

// Fades each row by how far it sticks out of the view at the top or bottom, and switches it off
// when nothing of it is left to see.
void LocalSdkListView::FadeAtEdges() {
    GameObject* content = gameObject()->Child(0);
    if (!content) return;
    float half = gameObject()->size.y / 2;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        GameObject* row = content->Child(i);
        if (row->IsDestroyed()) continue;
        float y = content->localPosition.y + row->localPosition.y;
        // How far the row reaches past the view's edge, as a share of its height.
        float over = (std::fabs(y) + row->size.y / 2 - half) / (row->size.y * 0.6f);
        // A row wholly inside gives a share of zero or less and stays opaque; one that is 60%
        // outside is gone. For a row of 100 in a view of 400, y = 180 puts 30 past the edge: 30 /
        // 60 leaves an alpha of 0.5.
        float alpha = std::clamp(1 - over, 0.f, 1.f);
        if (auto* group = row->GetComponent<CanvasGroup>()) group->alpha = alpha;
        // The list measures its rows, not the rows themselves, so one switched off here is
        // switched on again when it scrolls back.
        row->SetActive(alpha > 0);
    }
}

// Null when the prefab cannot be instantiated. The overlay is kept across scene changes, so no
// scene removes it: whoever opens it has to see that it is destroyed.
GameObject* OpenLocalSdkOverlay(const std::string& prefab, int sortOrder) {
    GameObject* root = World::Get().Instantiate(prefab);
    if (!root) return nullptr;
    TranslateLocalSdkTexts(root);
    root->SetKeepAcrossScenes(true);
    root->sortOrder = sortOrder;
    return root;
}

// Parts are found by a naming rule: the root's own name, an underscore, then the suffix, so
// "Close" under a root "Card" is "Card_Close". Renaming a root without its parts makes them all
// unfindable. A null root gives null.
GameObject* LocalSdkPart(GameObject* root, const std::string& suffix) {
    return root ? root->FindDescendant(root->name + "_" + suffix) : nullptr;
}

// Either argument may be null, and that half is then left out.
void LocalSdkPopIn(GameObject* panel, GameObject* dim) {
    if (panel) {
        panel->localScale = {0.86f, 0.86f, 1};
        TweenOptions options;
        options.ease = Ease::Spring;
        Tweens::ScaleTo(panel, {1, 1, 1}, 0.4f, options);
    }
    if (dim) {
        // The alpha set in the layout is the one to fade to, so it has to be read before it is set
        // to 0.
        float target = Tweens::GetAlpha(dim);
        Tweens::SetAlpha(dim, 0);
        TweenOptions options;
        options.ease = Ease::OutQuad;
        Tweens::AlphaTo(dim, target, 0.25f, options);
    }
}

// Reports an overlay that went without closing itself. The interstitial's Close and the lesson's
// Finish set m_finished before they destroy the object, so for them onGone stays silent and the
// owner hears of the end once.
void LocalSdkOverlay::OnDestroy() {
    if (m_finished) return;
    m_finished = true;
    if (onGone) onGone();
}

// ---- Banner

namespace {
// How long each tip stays, in seconds.
constexpr float kBannerTipSeconds = 8;
}  // namespace

bool LocalSdkBanner::ContainsLocal(Vec2 local) const {
    return InRect(local, gameObject()->size);
}

// FIRST may lie past the end, as ShowTip wraps it into range. Call this before Start, which shows
// the first tip.
void LocalSdkBanner::SetTips(std::vector<LocalTip> tips, int first) {
    m_tips = std::move(tips);
    m_tip = first;
}

void LocalSdkBanner::Start() {
    ShowTip();
}

// ShowTip sets the clock back to zero, so a tip brought on early by NextTip also gets its full
// time.
void LocalSdkBanner::Update(float dt) {
    m_shown += dt;
    if (m_shown >= kBannerTipSeconds) NextTip();
}

void LocalSdkBanner::NextTip() {
    ++m_tip;
    ShowTip();
}

void LocalSdkBanner::ShowTip() {
    m_shown = 0;
    if (m_tips.empty()) return;
    int count = static_cast<int>(m_tips.size());
    // Wraps in both directions, since % keeps the sign of a negative number: with five tips, 5
    // becomes 0 and -1 becomes 4.
    m_tip = (m_tip % count + count) % count;
    const LocalTip& tip = m_tips[static_cast<std::size_t>(m_tip)];
    // Reports the tip after this one, already wrapped. LocalAds stores it, so a banner hidden and
    // shown again goes on with the next tip and does not repeat this one.
    if (onTipShown) onTipShown((m_tip + 1) % count);
    GameObject* root = gameObject();
    SetText(LocalSdkPart(root, "Kana"), tip.kana);
    GameObject* text = LocalSdkPart(root, "Text");
    SetText(text,
            "<color=#E0962EFF>" + LocalSdkText("Tip") + "</color>  " + LocalSdkText(tip.text));
    if (text) {
        Tweens::SetAlpha(text, 0);
        Tweens::AlphaTo(text, 1, 0.4f);
    }
}

void LocalSdkBanner::Publish(FieldWriter& out) const {
    out.Field("tip", m_tip);
}

// ---- Interstitial

void LocalSdkInterstitial::Start() {
    GameObject* root = gameObject();
    SetText(LocalSdkPart(root, "Kana"), m_tipShown.kana);
    SetText(LocalSdkPart(root, "Tip"), LocalSdkText(m_tipShown.text));
    if (GameObject* close = LocalSdkPart(root, "Close"))
        if (auto* button = close->GetComponent<PressArea>())
            button->AddOnClick([this] { Close(); });
    LocalSdkPopIn(LocalSdkPart(root, "Panel"), LocalSdkPart(root, "Dim"));
    // Sets the button and the countdown before the first Update, so the card does not open with
    // the layout's placeholder state.
    UpdateCloseButton();
}

void LocalSdkInterstitial::Update(float dt) {
    // Close destroys the object, but an Update may still follow; it must not touch the button any
    // more.
    if (m_finished) return;
    m_elapsed += dt;
    UpdateCloseButton();
}

void LocalSdkInterstitial::UpdateCloseButton() {
    GameObject* close = LocalSdkPart(gameObject(), "Close");
    if (!close) return;
    if (auto* button = close->GetComponent<PressArea>()) button->interactable = CanClose();
    // Rounded up, so 1.8 seconds left reads as 2. The lower bound of 1 below keeps the text from
    // saying 0 while CanClose still refuses.
    int wait = static_cast<int>(std::ceil(LocalAds::kInterstitialCloseDelay - m_elapsed));
    SetText(LocalSdkPart(gameObject(), "CloseText"),
            CanClose()
                ? LocalSdkText("Close  とじる")
                : LocalSdkText("Close in {seconds}", "seconds", std::to_string(std::max(wait, 1))));
}

// Reached from the button and from the back key, so the delay is checked here as well and not just
// by the button's interactable. m_finished is set before Destroy to keep OnDestroy from reporting
// the same end through onGone.
void LocalSdkInterstitial::Close() {
    if (m_finished || !CanClose()) return;
    m_finished = true;
    gameObject()->Destroy();
    if (onClosed) onClosed();
}

void LocalSdkInterstitial::Publish(FieldWriter& out) const {
    out.Field("canClose", CanClose());
    out.Field("tip", m_tip);
}

// ---- Rewarded mini-lesson

void LocalSdkRewardedVideo::SetLesson(LocalLesson lesson, LocalStrokes strokes) {
    // Has to come before Start, which fills the texts and builds the lines from these two. Every
    // stroke needs at least two points; an empty set of strokes is fine and gives a lesson of text
    // alone.
    m_lesson = std::move(lesson);
    m_lessonStrokes = std::move(strokes);
}

void LocalSdkRewardedVideo::Start() {
    GameObject* root = gameObject();
    SetText(LocalSdkPart(root, "Kana"), m_lesson.kana);
    SetText(LocalSdkPart(root, "Reading"), m_lesson.reading);
    SetText(LocalSdkPart(root, "Word"), m_lesson.word);
    SetText(LocalSdkPart(root, "WordReading"),
            m_lesson.wordReading + "  ·  " + LocalSdkText(m_lesson.meaning));
    if (GameObject* skip = LocalSdkPart(root, "Skip"))
        if (auto* button = skip->GetComponent<PressArea>()) button->AddOnClick([this] { Skip(); });
    // In this order: PlanPass divides its time by the lengths that BuildStrokes measures. The pass
    // begins at 0.6 seconds, together with the voice, and spreads about 7.5 seconds over the
    // strokes.
    BuildStrokes();
    PlanPass(0.6f, 7.5f);
    LocalSdkPopIn(LocalSdkPart(root, "Board"));
    Invoke("voice", 0.6f, [voice = m_lesson.voice] { PlayIfPresent("raw/" + voice, 1); });
    // A step of no time, which sets the count and the progress and empties the lines for the
    // opening frame.
    Update(0);
}

// Makes two sets of lines in the box: the pale ghosts, complete from the start, and the live
// strokes, which DrawStrokes fills in over time.
void LocalSdkRewardedVideo::BuildStrokes() {
    GameObject* box = LocalSdkPart(gameObject(), "Strokes");
    if (!box) return;
    const LocalStrokes& strokes = m_lessonStrokes;
    // The whole kana, pale, under the strokes being drawn: the shape the pen is heading for.
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        auto* ghost = World::Get()
                          .CreateObject(gameObject()->name + "_Ghost" + std::to_string(i + 1), box)
                          ->AddComponent<Line>();
        ghost->useWorldSpace = false;
        ghost->startWidth = ghost->endWidth = 36;
        ghost->color = {0.93f, 0.91f, 0.97f, 1};
        for (auto& p : strokes[i]) ghost->positions.push_back({p.x, p.y, 0});
    }
    // A loop of its own, so that all ghosts come before all live strokes among the box's children;
    // in a single loop the ghost of stroke 2 would come after live stroke 1.
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        Stroke stroke;
        stroke.points = strokes[i];
        // along[k] is the length of the stroke up to point k, beginning with 0 and ending with the
        // whole length. Points (0,0), (30,40), (30,100) give 0, 50, 110. PlanPass and DrawStrokes
        // both rely on it.
        float length = 0;
        for (std::size_t k = 0; k < stroke.points.size(); ++k) {
            if (k) {
                Vec2 d = stroke.points[k] - stroke.points[k - 1];
                length += std::hypot(d.x, d.y);
            }
            stroke.along.push_back(length);
        }
        std::string name = gameObject()->name + "_Stroke" + std::to_string(i + 1);
        stroke.line = World::Get().CreateObject(name, box);
        auto* line = stroke.line->AddComponent<Line>();
        line->useWorldSpace = false;
        line->startWidth = line->endWidth = 36;
        line->color = {0.23f, 0.25f, 0.35f, 1};

        // The stroke's number, just before its start, against the stroke's direction.
        Vec2 first = stroke.points[0], next = stroke.points[1];
        Vec2 dir = first - next;
        // The lower bound of 1 avoids a division by zero when the first two points coincide; the
        // number then sits on the start itself. Otherwise it is 44 away when the points are at
        // least 1 apart: from (0,0) towards (0,-10) it lands at (0,44).
        float dl = std::max(std::hypot(dir.x, dir.y), 1.f);
        Vec2 at = first + dir * (44 / dl);
        XmlDocument doc;
        XmlNode o = Add(doc, "Object",
                        {{"name", name + "_Number"},
                         {"x", Num(at.x)},
                         {"y", Num(at.y)},
                         {"w", "54"},
                         {"h", "54"}});
        Add(o, "Image", {{"shape", "circle"}, {"color", "#FF8C7A"}});
        XmlNode label =
            Add(o, "Object", {{"name", name + "_NumberText"}, {"w", "54"}, {"h", "54"}});
        Add(label, "Text",
            {{"text", std::to_string(i + 1)},
             {"size", "32"},
             {"bold", "true"},
             {"color", "#FFFFFF"}});
        stroke.number = World::Get().BuildFromXml(o, box);
        // Hidden until DrawStrokes reaches this stroke's start.
        stroke.number->SetActive(false);
        m_strokes.push_back(std::move(stroke));
    }
}

void LocalSdkRewardedVideo::PlanPass(float startAt, float drawSeconds) {
    constexpr float kPause = 0.35f;
    float total = 0;
    for (auto& s : m_strokes) total += s.along.back();
    float t = startAt;
    for (auto& s : m_strokes) {
        s.start = t;
        // A very short stroke still gets 0.3 seconds, or it would flash up, so a pass can last
        // longer than drawSeconds. The bound on total guards against strokes of no length.
        s.duration = std::max(0.3f, drawSeconds * s.along.back() / std::max(total, 1.f));
        t += s.duration + kPause;
    }
    m_passEnd = t;
}

// Rebuilds every line from T alone and remembers nothing between frames. That is why a replay
// needs no reset: once PlanPass has moved the starts into the future, the strokes are emptied here
// and drawn again.
void LocalSdkRewardedVideo::DrawStrokes(float t) {
    for (auto& s : m_strokes) {
        auto* line = s.line->GetComponent<Line>();
        s.number->SetActive(t >= s.start);
        if (t < s.start) {
            line->positions.clear();
            continue;
        }
        float p = Evaluate(Ease::InOutQuad, std::clamp((t - s.start) / s.duration, 0.f, 1.f));
        float reach = p * s.along.back();
        line->positions.clear();
        line->positions.push_back({s.points[0].x, s.points[0].y, 0});
        // Keeps the points already passed and ends with one between two points, at the pen. With
        // lengths 0, 50, 110 and a reach of 80, the point at 50 stays and the tip lies (80 - 50) /
        // 60, or half, of the way to the last.
        for (std::size_t k = 1; k < s.points.size(); ++k) {
            if (s.along[k] <= reach) {
                line->positions.push_back({s.points[k].x, s.points[k].y, 0});
                continue;
            }
            float seg = s.along[k] - s.along[k - 1];
            float f = seg > 0 ? (reach - s.along[k - 1]) / seg : 0;
            Vec2 q = s.points[k - 1] + (s.points[k] - s.points[k - 1]) * f;
            line->positions.push_back({q.x, q.y, 0});
            break;
        }
    }
}

void LocalSdkRewardedVideo::Update(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    m_remaining = std::max(0.f, LocalAds::kLessonSeconds - m_elapsed);
    GameObject* root = gameObject();
    // Rounded up, so the count still reads 1 with 0.4 seconds left and reaches 0 just as the
    // lesson ends.
    SetText(LocalSdkPart(root, "Count"), std::to_string(static_cast<int>(std::ceil(m_remaining))));
    if (GameObject* fill = LocalSdkPart(root, "ProgressFill"))
        if (auto* image = fill->GetComponent<Image>())
            image->SetFillAmount(m_elapsed / LocalAds::kLessonSeconds);

    // After the first pass: say the kana, then draw it once more, quicker, if there is time.
    constexpr float kHold = 1.2f, kReplaySeconds = 2.6f;
    // m_pass lets this happen once, so the end of the replay does not start another. A lesson
    // without strokes skips it and just counts down.
    if (m_pass == 0 && !m_strokes.empty() && m_elapsed >= m_passEnd) {
        m_pass = 1;
        PlayIfPresent("raw/" + m_lesson.voice, 1);
        SetText(LocalSdkPart(root, "Hint"),
                LocalSdkText("Say it: \"{reading}\", then trace it in the air!", "reading",
                             m_lesson.reading));
        if (GameObject* board = LocalSdkPart(root, "Board")) {
            TweenOptions options;
            options.ease = Ease::Spring;
            board->localScale = {1.05f, 1.05f, 1};
            Tweens::ScaleTo(board, {1, 1, 1}, 0.5f, options);
        }
        float replayAt = m_elapsed + kHold;
        // The 0.35 is the pause PlanPass puts after each stroke; change both together. Three
        // strokes need 2.6 + 1.05 = 3.65 seconds after the hold of 1.2. If that does not fit with
        // 0.3 seconds to spare, the finished kana simply stays on the board.
        float needed = kReplaySeconds + 0.35f * m_strokes.size();
        if (replayAt + needed < LocalAds::kLessonSeconds - 0.3f) PlanPass(replayAt, kReplaySeconds);
    }
    DrawStrokes(m_elapsed);
    if (m_remaining <= 0) Finish(true);
}

// The first call decides and later ones are ignored, so the app gets one result per lesson.
// WATCHED is what LocalAds grants the reward by.
void LocalSdkRewardedVideo::Finish(bool watched) {
    if (m_finished) return;
    m_finished = true;
    gameObject()->Destroy();
    if (onFinished) onFinished(watched);
}

void LocalSdkRewardedVideo::Publish(FieldWriter& out) const {
    out.Field("remaining", static_cast<int>(std::ceil(m_remaining)));
    out.Field("lesson", m_lesson.kana);
    out.Field("strokeCount", static_cast<int>(m_strokes.size()));
}

// ---- The SDK

struct LocalAds::State {
    LocalAdsContent content;
    // Null means none is open. Both pointers have to be cleared when their object goes, which the
    // callbacks set by the Show methods do; a stale one would block new adverts.
    GameObject* banner = nullptr;
    GameObject* overlay = nullptr;  // the open interstitial or lesson
    InterstitialEvents interstitial;
    // Set by a load and spent by a show, so each advert shown needs a load of its own.
    bool interstitialLoaded = false;
    RewardedEvents video;
    bool videoLoaded = false;
    std::size_t nextTip = 0;  // the interstitial's
    int nextBannerTip = 0;    // where the next banner goes on
    std::size_t nextLesson = 0;
    // Counted up by LoadInterstitial, so one load stands for one visit.
    int visitsSinceCard = 0;
    // Empty until the first card, which therefore waits for the visits but for no time gap.
    std::optional<DateTime> lastCard;
    Lifetime lifetime;  // what the pending answers belong to

    // Whether the tip card may come now: enough visits since the last, and long enough ago.
    bool CardDue() const {
        if (visitsSinceCard < content.cardEveryVisits) return false;
        return !lastCard || (Clock::Now() - *lastCard).TotalSeconds() >= content.cardGapSeconds;
    }

    // The item about the kana the learner has just worked on, the most telling kana first: the
    // first of ITEMS (in rotation from NEXT) about it, or else one that MAKE makes for it.
    // Nullopt when there is no focus or nothing about any of it.
    template <class Item, class Make>
    std::optional<Item> Focused(const std::vector<Item>& items, std::size_t next,
                                const Make& make) const {
        if (!content.focusKana) return std::nullopt;
        for (const std::string& kana : content.focusKana()) {
            // With no items the loop does not run, so the % cannot divide by zero. All items are
            // tried for one kana before MAKE is asked, and both before the next kana.
            for (std::size_t k = 0; k < items.size(); ++k) {
                std::size_t index = (next + k) % items.size();
                if (items[index].kana == kana) return items[index];
            }
            if (make)
                if (std::optional<Item> made = make(kana)) return made;
        }
        return std::nullopt;
    }

    // The strokes of LESSON when they can be drawn, else none.
    LocalStrokes StrokesOf(const LocalLesson& lesson) const {
        LocalStrokes strokes;
        if (content.strokesOf) strokes = content.strokesOf(lesson.file);
        // One stroke of fewer than two points rejects the whole lesson, since BuildStrokes needs
        // two for the direction and a partly drawn kana would teach the wrong shape.
        for (const auto& stroke : strokes)
            if (stroke.size() < 2) return {};
        return strokes;
    }

    // SDK answers reach the app on the main thread, through the world's scheduler.
    void Later(float seconds, std::function<void()> fn) {
        // An empty callback is dropped here, so callers can pass on whatever events the app left
        // unset. The lifetime ties the timer to this State, which lets the destructor cancel it.
        if (fn) World::Get().Timers().Invoke(lifetime, "sdk", seconds, std::move(fn));
    }
};

LocalAds::LocalAds(LocalAdsContent content) : m(std::make_shared<State>()) {
    // The world must outlive this object: touch it first so that it is destroyed after us.
    World::Get();
    m->content = std::move(content);
    std::random_device entropy;
    // Starts the rotations at a random place, so that each run does not open with the same item.
    // An empty list gives 0 and no division by zero.
    auto anyOf = [&entropy](std::size_t count) -> std::size_t {
        return count ? entropy() % count : 0;
    };
    m->nextTip = anyOf(m->content.tips.size());
    m->nextLesson = anyOf(m->content.lessons.size());
}

// Pending answers are cancelled first, so none reaches the app afterwards. The loop runs over
// copies of the two pointers, so an onGone that clears them meanwhile does no harm.
LocalAds::~LocalAds() {
    World::Get().Timers().CancelAll(m->lifetime);
    for (GameObject* object : {m->banner, m->overlay})
        if (object) object->Destroy();
}

void LocalAds::Initialize(Callback<void()> onDone) {
    m->Later(0, std::move(onDone));
}

// With a banner already open this just moves it, and the new events are not used. A new one needs
// tips and a template with the LocalSdkBanner component; lacking either, onFailedToLoad is called
// later.
void LocalAds::ShowBanner(const std::string&, BannerPosition position, BannerEvents events) {
    if (!m->banner) {
        if (m->content.tips.empty()) {
            Log::Warn("the local adverts have no tips; no banner");
            m->Later(0, std::move(events.onFailedToLoad));
            return;
        }
        GameObject* banner = OpenLocalSdkOverlay("Prefabs/SdkBanner", kBannerSort);
        auto* strip = banner ? banner->GetComponent<LocalSdkBanner>() : nullptr;
        if (!strip) {
            if (banner) banner->Destroy();
            Log::Warn("the local banner template is missing or has no LocalSdkBanner; no banner");
            m->Later(0, std::move(events.onFailedToLoad));
            return;
        }
        // The callbacks live in the banner, so a strong reference would keep State alive as long
        // as the banner; with a weak one they do nothing once LocalAds is gone.
        std::weak_ptr<State> weak = m;
        strip->SetTips(m->content.tips, m->nextBannerTip);
        strip->onTipShown = [weak](int next) {
            if (auto state = weak.lock()) state->nextBannerTip = next;
        };
        strip->onGone = [weak] {
            if (auto state = weak.lock()) state->banner = nullptr;
        };
        m->banner = banner;
    }
    // The strip reaches 50 to each side of its centre, so at 590 its outer edge lies at 640.
    constexpr float kBannerY = 590;  // the strip's centre: 100 high at the canvas edge
    m->banner->localPosition.y = position == BannerPosition::Top ? kBannerY : -kBannerY;
}

// onGone is unhooked before the banner is destroyed: should its OnDestroy come after a new banner
// has been opened, it would otherwise clear the pointer to the new one.
void LocalAds::HideBanner() {
    if (!m->banner) return;
    // Forgotten at once, so that a banner shown again in this frame is a new one.
    if (auto* strip = m->banner->GetComponent<LocalSdkBanner>()) strip->onGone = nullptr;
    m->banner->Destroy();
    m->banner = nullptr;
}

bool LocalAds::BannerVisible() const {
    return m->banner != nullptr;
}

// The visit counts even when there are no tips to load. The answer gets a copy of the callback, as
// the stored events are needed again when the card is shown.
void LocalAds::LoadInterstitial(const std::string&, InterstitialEvents events) {
    m->interstitial = std::move(events);
    ++m->visitsSinceCard;
    m->interstitialLoaded = !m->content.tips.empty();
    if (!m->interstitialLoaded) Log::Warn("the local adverts have no tips; no interstitial");
    m->Later(0, m->interstitialLoaded ? m->interstitial.onLoaded : m->interstitial.onFailedToLoad);
}

bool LocalAds::InterstitialReady() const {
    return m->interstitialLoaded && m->CardDue();
}

// When the card is not due or another advert is open, it returns before the load is spent, so a
// later call can still show it. Once past those checks the load, the visits and the time are used
// up, even if the template turns out to be missing.
void LocalAds::ShowInterstitial() {
    if (!m->interstitialLoaded) {
        Log::Info("no interstitial loaded; nothing shown");
        return;
    }
    if (!m->CardDue()) {
        Log::Info("the tip card came a short while ago; not shown");
        return;
    }
    if (m->overlay) {
        Log::Warn("an advert is already open; the interstitial waits");
        return;
    }
    m->interstitialLoaded = false;
    m->visitsSinceCard = 0;
    m->lastCard = Clock::Now();
    // A copy, because a load during the open card replaces the stored events, and this card has to
    // report to the ones it was shown with.
    InterstitialEvents events = m->interstitial;
    std::weak_ptr<State> weak = m;
    auto closed = [weak, events] {
        auto state = weak.lock();
        if (!state) return;
        state->overlay = nullptr;
        state->Later(0, events.onClosed);
    };

    GameObject* card = OpenLocalSdkOverlay("Prefabs/SdkInterstitial", kOverlaySort);
    auto* controller = card ? card->GetComponent<LocalSdkInterstitial>() : nullptr;
    if (!controller) {
        // Shown and closed at once, so the app goes on as after any interstitial.
        if (card) card->Destroy();
        Log::Warn("the local interstitial template is missing or has no LocalSdkInterstitial");
        if (events.onOpened) events.onOpened();
        closed();
        return;
    }
    const auto& tips = m->content.tips;
    // A tip about the kana just practised does not move the rotation on, so the tip whose turn it
    // was comes next time. Below, the index and the % are valid because interstitialLoaded is true
    // only when there are tips.
    if (std::optional<LocalTip> focused = m->Focused(tips, m->nextTip, m->content.tipOf)) {
        controller->SetTip(*focused, static_cast<int>(m->nextTip));
    } else {
        controller->SetTip(tips[m->nextTip], static_cast<int>(m->nextTip));
        m->nextTip = (m->nextTip + 1) % tips.size();
    }
    controller->onClosed = closed;
    controller->onGone = [weak] {
        if (auto state = weak.lock()) state->overlay = nullptr;
    };
    m->overlay = card;
    if (events.onOpened) events.onOpened();
}

// True means the key was used. That holds even when the card refuses to close before its delay is
// over, so the key does not go on to the screen underneath.
bool LocalAds::CloseOverlayOnBackKey() {
    GameObject* overlay = m->overlay;
    if (!overlay || overlay->IsDestroyed()) return false;
    if (auto* card = overlay->GetComponent<LocalSdkInterstitial>())
        card->Close();
    else if (auto* lesson = overlay->GetComponent<LocalSdkRewardedVideo>())
        lesson->Skip();
    return true;
}

void LocalAds::LoadRewardedVideo(const std::string&, RewardedEvents events) {
    m->video = std::move(events);
    m->videoLoaded = !m->content.lessons.empty();
    if (!m->videoLoaded) Log::Warn("the local adverts have no lessons; no rewarded video");
    m->Later(0, m->videoLoaded ? m->video.onLoaded : m->video.onFailedToLoad);
}

bool LocalAds::RewardedVideoReady() const {
    return m->videoLoaded;
}

void LocalAds::ShowRewardedVideo() {
    if (!m->videoLoaded) {
        Log::Info("no rewarded video loaded; nothing shown");
        return;
    }
    if (m->overlay) {
        Log::Warn("an advert is already open; the video waits");
        return;
    }
    m->videoLoaded = false;
    RewardedEvents events = m->video;
    std::weak_ptr<State> weak = m;
    // The reward and the closing travel in one delayed call, which fixes their order: onRewarded
    // first, and only for a lesson watched to the end, then onClosed in either case.
    auto finished = [weak, events](bool watched) {
        auto state = weak.lock();
        if (!state) return;
        state->overlay = nullptr;
        state->Later(0, [events, watched] {
            if (watched && events.onRewarded) events.onRewarded("coins", 1);
            if (events.onClosed) events.onClosed();
        });
    };

    GameObject* lesson = OpenLocalSdkOverlay("Prefabs/SdkRewardedVideo", kOverlaySort);
    auto* controller = lesson ? lesson->GetComponent<LocalSdkRewardedVideo>() : nullptr;
    if (!controller) {
        // As if opened and closed at once: no lesson watched, so no reward.
        if (lesson) lesson->Destroy();
        Log::Warn("the local rewarded video template is missing or has no LocalSdkRewardedVideo");
        if (events.onOpened) events.onOpened();
        finished(false);
        return;
    }
    controller->onFinished = finished;
    controller->onGone = [weak] {
        if (auto state = weak.lock()) state->overlay = nullptr;
    };
    m->overlay = lesson;
    // The lesson about the kana just worked on, when it can be drawn; else the next lesson whose
    // strokes can be drawn, and when none can, the next one without strokes.
    const auto& lessons = m->content.lessons;
    if (std::optional<LocalLesson> focused =
            m->Focused(lessons, m->nextLesson, m->content.lessonOf)) {
        // Without strokes the focused lesson is given up for the rotation below. When it is used,
        // nextLesson stays where it is.
        if (LocalStrokes strokes = m->StrokesOf(*focused); !strokes.empty()) {
            controller->SetLesson(std::move(*focused), std::move(strokes));
            if (events.onOpened) events.onOpened();
            return;
        }
    }
    // Begins with the lesson whose turn it is and goes round once until one has strokes. With five
    // lessons, a turn at 3 and only lesson 1 drawable, it tries 3, 4, 0, 1, shows 1 and leaves the
    // turn at 2. If none can be drawn, chosen is still the lesson whose turn it was.
    std::size_t chosen = m->nextLesson;
    LocalStrokes strokes;
    for (std::size_t k = 0; k < lessons.size() && strokes.empty(); ++k) {
        std::size_t index = (m->nextLesson + k) % lessons.size();
        if (!(strokes = m->StrokesOf(lessons[index])).empty()) chosen = index;
    }
    if (strokes.empty()) Log::Warn("no lesson of the local adverts has strokes to draw");
    m->nextLesson = (chosen + 1) % lessons.size();
    controller->SetLesson(lessons[chosen], std::move(strokes));
    if (events.onOpened) events.onOpened();
}

// Has to run before the first overlay is opened: the Show methods look for these components on the
// instantiated prefabs and treat an advert without its component as a missing template.
void RegisterLocalSdkComponents() {
    ComponentRegistry::Register<LocalSdkButton>("LocalSdkButton");
    ComponentRegistry::Register<LocalSdkListView>("LocalSdkListView");
    ComponentRegistry::Register<LocalSdkBanner>("LocalSdkBanner");
    ComponentRegistry::Register<LocalSdkInterstitial>("LocalSdkInterstitial");
    ComponentRegistry::Register<LocalSdkRewardedVideo>("LocalSdkRewardedVideo");
    ComponentRegistry::Register<LocalSdkListScreen>("LocalSdkListScreen");
    ComponentRegistry::Register<LocalSdkToast>("LocalSdkToast");
}

}  // namespace eng
