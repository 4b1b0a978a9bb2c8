#include "batch/chunkwork.h"

#include "batch/outputrow.h"
#include "batch/tableanalysis.h"

#include <cmath>

namespace Batch
{

namespace
{

void addError(ChunkResult &result, const Columns &columns, const std::string &fileName,
              int lineNumber, std::string_view name, const std::string &error)
{
    appendErrorRow(result.text, columns, lineNumber, name, error);
    result.fisherP.push_back(NAN);
    result.chiSquareP.push_back(NAN);
    result.messages.push_back(fileName + ':' + std::to_string(lineNumber) + ": " + error);
    ++result.badLines;
}

} // namespace

void workOnChunk(const Chunk &chunk, const Columns &columns, const std::string &fileName,
                 ChunkResult &result)
{
    result.sequence = chunk.sequence;
    result.text.clear();
    result.fisherP.clear();
    result.chiSquareP.clear();
    result.messages.clear();
    result.tables = 0;
    result.badLines = 0;
    ParsedLine parsed;
    for (const LineSpan &span : chunk.lines) {
        if (span.tooLong) {
            addError(result, columns, fileName, span.number, {}, tooLongMessage(span.number));
            continue;
        }
        const std::string_view line(chunk.text.data() + span.offset, span.length);
        if (isSkipped(line))
            continue;
        parseLine(line, span.number, chunk.format, parsed);
        if (parsed.kind == ParsedLine::Kind::Error) {
            addError(result, columns, fileName, span.number, parsed.name, parsed.error);
            continue;
        }
        const TableResult analysis = analyseTable(parsed.table, columns);
        appendTableRow(result.text, columns, span.number, parsed, analysis);
        const bool fisher = columns.has(Group::Fisher) &&
                            analysis.fisher.status != Analysis::ExactTest::Status::NotWholeCount;
        result.fisherP.push_back(fisher ? analysis.fisher.p : NAN);
        result.chiSquareP.push_back(analysis.exactP);
        ++result.tables;
    }
}

} // namespace Batch
