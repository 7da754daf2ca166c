// DbfBuilder: writes small dBASE III files byte by byte for the tests,
// including files whose header is deliberately wrong.
#ifndef TABLES_TESTS_DBFBUILDER_H
#define TABLES_TESTS_DBFBUILDER_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Builds the image of a small dBASE table in memory and writes it to disk. Calls chain: fields are
// declared first, then records, because a record is padded to the fields known when it is added.
// The other setters change the layout or replace single header numbers, and nothing is put
// together until the bytes are asked for. A header can therefore contradict the data behind it.
struct DbfField {
    std::string name;  // up to 11 bytes as stored (padding included)
    char type;
    unsigned char length;    // descriptor byte 16
    unsigned char decimals;  // descriptor byte 17
};

class DbfBuilder {
public:
    // Length and decimals are kept as single bytes, as the descriptor stores them. A text field
    // longer than 255 passes its high byte as decimals: 300 is length 44, decimals 1.
    DbfBuilder& Field(const std::string& name, char type, int length, int decimals = 0)
    {
        m_fields.push_back(
            {name, type, static_cast<unsigned char>(length), static_cast<unsigned char>(decimals)});
        return *this;
    }
    // A record from its cells, each padded with blanks (or cut) to its
    // field's length; flag is the deletion flag.
    DbfBuilder& Record(const std::vector<std::string>& cells, char flag = ' ')
    {
        std::string record(1, flag);
        for (size_t i = 0; i < m_fields.size(); ++i) {
            // A missing cell becomes blanks, so Record({"41"}) fills the first field and leaves
            // the others empty; cells beyond the last field are ignored.
            std::string cell = i < cells.size() ? cells[i] : std::string();
            cell.resize(FieldLength(i), ' ');
            record += cell;
        }
        m_records.push_back(record);
        return *this;
    }
    // Bytes between the last descriptor and the end of the header, after
    // the terminator 0x0D.
    DbfBuilder& ExtraHeaderBytes(int n)
    {
        m_nExtra = n;
        return *this;
    }
    // Overrides of the header's numbers (-1: computed).
    DbfBuilder& RecordCount(int64_t n)
    {
        // The type is 64 bits wide so that every 32-bit count fits beside the -1 that means
        // computed.
        m_nRecordCount = n;
        return *this;
    }
    DbfBuilder& HeaderLength(int n)
    {
        // Changes the number stored at byte 8 and moves nothing; the records still follow the real
        // header.
        m_nHeaderLength = n;
        return *this;
    }
    DbfBuilder& RecordLength(int n)
    {
        m_nRecordLength = n;
        return *this;
    }
    DbfBuilder& NoEndMark()
    {
        m_bEndMark = false;
        return *this;
    }
    DbfBuilder& NoTerminator()
    {
        m_bTerminator = false;
        return *this;
    }

    // Byte 16 for N and F fields and for FoxPro's binary fields of their
    // own width (I 4 bytes; B, Y and T 8), bytes 16 and 17 for the others.
    size_t FieldLength(size_t i) const
    {
        const DbfField& f = m_fields[i];
        const unsigned nBinaryWidth = f.type == 'I' ? 4 : (f.type == 'B' || f.type == 'Y' || f.type == 'T') ? 8 : 0;
        if (f.type == 'N' || f.type == 'F' || (nBinaryWidth != 0 && f.length == nBinaryWidth))
            return f.length;
        return f.length + 256u * f.decimals;
    }

    std::string Bytes() const
    {
        // Starts at 1 for the deletion flag that leads each record.
        size_t nRecordLength = 1;
        for (size_t i = 0; i < m_fields.size(); ++i)
            nRecordLength += FieldLength(i);
        // Four fields with the terminator give 32 + 128 + 1 = 161.
        const size_t nHeader = 32 + 32 * m_fields.size() + (m_bTerminator ? 1 : 0) + size_t(m_nExtra);
        std::string out(32, '\0');
        out[0] = 0x03;
        out[1] = 126;
        out[2] = 4;
        out[3] = 24;
        Put32(out, 4, m_nRecordCount >= 0 ? uint32_t(m_nRecordCount) : uint32_t(m_records.size()));
        Put16(out, 8, m_nHeaderLength >= 0 ? unsigned(m_nHeaderLength) : unsigned(nHeader));
        Put16(out, 10, m_nRecordLength >= 0 ? unsigned(m_nRecordLength) : unsigned(nRecordLength));
        for (const DbfField& f : m_fields) {
            std::string d(32, '\0');
            // Removes as many zeros as it inserts characters, so the descriptor stays 32 bytes and
            // a short name keeps its zero padding.
            d.replace(0, f.name.size() < 11 ? f.name.size() : 11, f.name, 0, 11);
            d[11] = f.type;
            d[16] = char(f.length);
            d[17] = char(f.decimals);
            out += d;
        }
        if (m_bTerminator)
            out += '\r';
        out += std::string(size_t(m_nExtra), '\0');
        for (const std::string& r : m_records)
            out += r;
        if (m_bEndMark)
            out += '\x1a';
        return out;
    }

    // Writes the file; returns its path.
    std::string Write(const std::string& path) const { return WriteBytes(path, Bytes()); }

    static std::string WriteBytes(const std::string& path, const std::string& bytes)
    {
        // Binary mode keeps bytes equal to a line feed from being expanded on Windows.
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }

private:
    static void Put16(std::string& s, size_t at, unsigned v)
    {
        s[at] = char(v & 0xFF);
        s[at + 1] = char((v >> 8) & 0xFF);
    }
    // Low byte first: 0x7FFFFFFF is stored as FF FF FF 7F.
    static void Put32(std::string& s, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    }

    std::vector<DbfField> m_fields;
    std::vector<std::string> m_records;
    int m_nExtra = 0;
    int64_t m_nRecordCount = -1;
    int m_nHeaderLength = -1;
    int m_nRecordLength = -1;
    bool m_bEndMark = true;
    bool m_bTerminator = true;
};

#endif  // TABLES_TESTS_DBFBUILDER_H
