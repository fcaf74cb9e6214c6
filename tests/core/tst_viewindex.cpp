#include "TestMain.h"
#include "core/ViewIndex.h"

#include <QtTest>
#include <algorithm>
#include <numeric>
#include <random>

// The chunked index must behave exactly like a plain sorted vector, across chunk splits
// and chunk removals.
class TestViewIndex : public QObject {
    Q_OBJECT

private slots:
    void matchesPlainVectorUnderRandomEdits()
    {
        std::mt19937 random(7);
        TViewIndex index;
        std::vector<int> model;
        const auto less = [](int a, int b) { return a < b; };
        for (int step = 0; step < 20000; ++step) {
            const bool insert = model.empty() || random() % 3 != 0;
            if (insert) {
                const int value = static_cast<int>(random() % 100000);
                const int position = index.LowerBound(value, less);
                QCOMPARE(position, int(std::lower_bound(model.begin(), model.end(), value) - model.begin()));
                index.InsertAt(position, value);
                model.insert(model.begin() + position, value);
            } else {
                const int position = static_cast<int>(random() % model.size());
                index.RemoveAt(position);
                model.erase(model.begin() + position);
            }
            QCOMPARE(index.Count(), int(model.size()));
        }
        QCOMPARE(index.ToVector(), model);
        for (int i = 0; i < int(model.size()); ++i)
            QCOMPARE(index.At(i), model[i]);
    }

    // Emptying chunks in the middle and at the front, then inserting before and after them,
    // must leave every position and every lower bound where a plain vector has them; a copy
    // taken before keeps its own slots.
    void emptiedChunksKeepPositions()
    {
        std::vector<int> model(6000);
        std::iota(model.begin(), model.end(), 0);
        for (int &value : model)
            value *= 2;
        TViewIndex index;
        index.Assign(model);
        const TViewIndex before = index;
        const auto less = [](int a, int b) { return a < b; };
        const auto removeRange = [&](int from, int count) {
            for (int i = 0; i < count; ++i)
                index.RemoveAt(from);
            model.erase(model.begin() + from, model.begin() + from + count);
        };
        removeRange(2000, 1600);   // several whole chunks and parts of two
        removeRange(0, 700);
        for (int value : {1, 1399, 3999, 4001, 5601, 11999, 12001}) {
            const int position = index.LowerBound(value, less);
            QCOMPARE(position, int(std::lower_bound(model.begin(), model.end(), value) - model.begin()));
            index.InsertAt(position, value);
            model.insert(model.begin() + position, value);
        }
        QCOMPARE(index.Count(), int(model.size()));
        for (int i = 0; i < int(model.size()); ++i)
            QCOMPARE(index.At(i), model[i]);
        QCOMPARE(index.Back(), model.back());
        QCOMPARE(before.Count(), 6000);
        QCOMPARE(before.At(2000), 4000);
        QCOMPARE(before.PositionOf(11998, less), 5999);
    }

    // Appending in order fills chunks to the brim and starts new ones; positions, bounds and
    // insertions among the full chunks must still agree with a plain vector.
    void appendedInOrderThenEditedAnywhere()
    {
        TViewIndex index;
        std::vector<int> model;
        for (int value = 0; value < 5000; ++value) {
            index.Append(value * 2);
            model.push_back(value * 2);
        }
        const auto less = [](int a, int b) { return a < b; };
        for (int value : {-1, 2047, 4097, 6145, 9999}) {
            const int position = index.LowerBound(value, less);
            QCOMPARE(position, int(std::lower_bound(model.begin(), model.end(), value) - model.begin()));
            index.InsertAt(position, value);
            model.insert(model.begin() + position, value);
        }
        for (int position : {0, 1024, 2048, 3000}) {
            index.RemoveAt(position);
            model.erase(model.begin() + position);
        }
        QCOMPARE(index.Count(), int(model.size()));
        for (int i = 0; i < int(model.size()); ++i)
            QCOMPARE(index.At(i), model[i]);
        QCOMPARE(index.ToVector(), model);
    }

    void assignThenRemoveEverything()
    {
        std::vector<int> values(5000);
        std::iota(values.begin(), values.end(), 0);
        TViewIndex index;
        index.Assign(values);
        QCOMPARE(index.At(4999), 4999);
        const auto less = [](int a, int b) { return a < b; };
        QCOMPARE(index.PositionOf(1234, less), 1234);
        QCOMPARE(index.PositionOf(99999, less), -1);
        while (index.Count() > 0)
            index.RemoveAt(0);
        QCOMPARE(index.LowerBound(3, less), 0);
        index.Append(3);
        QCOMPARE(index.ToVector(), std::vector<int>{3});
    }
};

CUEMILL_TEST_APPLESS_MAIN(TestViewIndex)
#include "tst_viewindex.moc"
