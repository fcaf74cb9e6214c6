#pragma once

#include "formats/SsaEventDataTable.h"
#include "formats/SsaSection.h"

#include <array>
#include <memory>

// The events section: one table per event kind, all read with the columns of the section's
// "Format" line and written in the SSA v4 layout.
class TSsaEventsSection : public TSsaSection {
public:
    static inline const QString FormatLine =
        QStringLiteral("Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text");

    TSsaEventsSection();
    ~TSsaEventsSection() override;

    const QString &SectionName() const override { return SsaSectionNames::Events; }
    void ParseContent(const TLineList &lines) override;
    void SerializeContent() override;

    TSsaDialogueEventDataTable *DialogueEvents() const { return FDialogueEvents.get(); }
    TSsaCommentEventDataTable *CommentEvents() const { return FCommentEvents.get(); }
    TSsaPictureEventDataTable *PictureEvents() const { return FPictureEvents.get(); }
    TSsaSoundEventDataTable *SoundEvents() const { return FSoundEvents.get(); }
    TSsaMovieEventDataTable *MovieEvents() const { return FMovieEvents.get(); }
    TSsaCommandEventDataTable *CommandEvents() const { return FCommandEvents.get(); }
    // The six tables, dialogue first, in the order every operation here visits them.
    std::array<TSsaEventDataTable *, 6> EventTables() const;

    void Clear();
    void DisableControls();
    void EnableControls();
    void RememberPosition();
    void ReturnRememberedPosition();
    void RememberBookmark();
    void ReturnRememberedBookmark();
    void DisableIndexFieldNames();
    void EnableIndexFieldNames();

private:
    void ForEachTable(void (TDataTable::*operation)());
    TSsaEventDataTable *TableOfKind(QStringView title) const;

    std::unique_ptr<TSsaDialogueEventDataTable> FDialogueEvents;
    std::unique_ptr<TSsaCommentEventDataTable> FCommentEvents;
    std::unique_ptr<TSsaPictureEventDataTable> FPictureEvents;
    std::unique_ptr<TSsaSoundEventDataTable> FSoundEvents;
    std::unique_ptr<TSsaMovieEventDataTable> FMovieEvents;
    std::unique_ptr<TSsaCommandEventDataTable> FCommandEvents;
};
