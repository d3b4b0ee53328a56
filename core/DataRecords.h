#pragma once
// The part data records: fixed-length records read by record number from the data files in the
// program folder. On disk every record is packed (no gaps), texts are single-byte and
// blank-padded, Integer is 16-bit, Long 32-bit and Single a 32-bit float, all little-endian.
//
// Each struct below has exactly one layout declaration (vb::RecordLayout), which both the
// program's readers and the catalogue generator (data/gen) use, so the bytes they agree on are
// defined in one place. The comment beside each field is its byte offset.
#include <cstddef>

#include "platform/files/RecordFile.h"
#include "platform/vb/Array.h"
#include "platform/vb/FixedString.h"
#include "platform/vb/Types.h"

namespace vb {

// A bounds-checked array field is laid out as its elements one after another.
template <class T, long Lo, long Hi>
struct FieldCodec<Array1<T, Lo, Hi>> {
  static constexpr std::size_t Size = Array1<T, Lo, Hi>::Count * FieldCodec<T>::Size;
  static void Encode(const Array1<T, Lo, Hi>& values, char* out) {
    for (const T& v : values) {
      FieldCodec<T>::Encode(v, out);
      out += FieldCodec<T>::Size;
    }
  }
  static void Decode(const char* in, Array1<T, Lo, Hi>& values) {
    for (T& v : values) {
      FieldCodec<T>::Decode(in, v);
      in += FieldCodec<T>::Size;
    }
  }
};

}  // namespace vb

namespace lunor {

// Ceramic part: Data0.Dat, Data2.Dat .. Data17.Dat, Data21.Dat, Data22.Dat, UserCermData.Dat.
struct CermDataRecord {
  vb::FixedString<8> PNKey;      //   0 style code the record is listed under ("C0603")
  vb::Integer CapCodeNum = 0;    //   8 capacitance code as a number (104 = 10 x 10^4 pF)
  vb::Single AuxCerVal = 0;      //  10 not used
  vb::Single MinESRVal = 0;      //  14 minimum ESR, ohm
  vb::Single ESLVal = 0;         //  18 ESL, nH
  vb::Single CapV20Val = 0;      //  22 DC volts at which the capacitance has fallen 20 %
  vb::Single CTTVal = 0;         //  26 thermal transfer, degC/W
  vb::Single AuxCapVal = 0;      //  30 auxiliary capacitance, pF (the slot takes half)
  vb::Single RatedVolts = 0;     //  34 rated volts
  vb::Integer ChipCount = 0;     //  38 stacked chips, 1..6
  vb::Single LeadESRVal = 0;     //  40 leadframe ESR, ohm
  vb::FixedString<35> RLList;    //  44 "R1,R2,ESL2,ESL3", or no comma: no RL network
  vb::FixedString<35> PartType;  //  79 part number, possibly ending in one list marker
  vb::FixedString<3> Spare3;     // 114 not used
};

// Ceramic style table CBV.Dat: record n belongs to style button n - 1.
struct StyleBodyVoltRecord {
  vb::FixedString<8> StyleCode;               //  0 caption of the style button
  vb::Integer BodyMask = 0;                   //  8 bit i: dielectric button i offered
  vb::Array1<vb::Long, 0, 6> VoltMaskByBody;  // 10 per dielectric: bit j = voltage button j
  vb::FixedString<80> StyleDesc;              // 38 description (tool tip)
};

// Tantalum / aluminium part: Data1.Dat, TantDataSave.Dat.
struct TantDataRecord {
  vb::FixedString<8> StyleCode;    //   0 series code and case letter ("W610D")
  vb::Integer CapCodeNum = 0;      //   8 capacitance code, 100..999
  vb::Single MinEsr = 0;           //  10 minimum ESR, ohm
  vb::Single FreqLo = 0;           //  14 low-frequency node, log10 Hz
  vb::Single FreqHi = 0;           //  18 high-frequency node, log10 Hz
  vb::Single RatedVolts = 0;       //  22 rated volts
  vb::Single SeriesRes = 0;        //  26 series resistance not affected by temperature, ohm
  vb::FixedString<40> AltText;     //  30 not read; the part number again
  vb::Single Power20C = 0;         //  70 watts that raise the part 20 degC
  vb::Single Esl = 0;              //  74 ESL, nH
  vb::FixedString<35> PartNumber;  //  78 part number
  vb::Integer RCStages = 0;        // 113 RC-ladder stages, 3, 5 or 9
  vb::FixedString<17> RCMultText;  // 115 stage multipliers "1,1.5,2", characters reversed
  vb::Single RL1Ohm = 0;           // 132 RL network
  vb::Single RL2Ohm = 0;           // 136
  vb::Single Esl2 = 0;             // 140 nH
  vb::Single Esl3 = 0;             // 144 nH
};

// Tantalum / aluminium series table TSCV.Dat, one record per series.
struct SeriesCaseVoltRecord {
  vb::FixedString<4> SeriesCode;             //   0 "W610"; the start of the series' part numbers
  vb::FixedString<50> SeriesText;            //   4 description in the series list
  vb::Array1<vb::Long, 0, 25> CaseVoltMask;  //  54 per case: bit j = voltage button j
  vb::Long CaseMask = 0;                     // 158 bit i: case button i offered
  vb::Long FirstRecord = 0;                  // 162 record of Data1.Dat where the series starts
  vb::Long SpareMask = 0;                    // 166 not read
  vb::FixedString<2> DwgCode;                // 170 case drawing "Dwg\<code>.JPG"
  vb::FixedString<5> DimTable;               // 172 "Tdim ", "Edim " or "Fddim"
  vb::FixedString<15> PosterFile;            // 177 series picture under Dwg
};

// Case dimensions TDim.Dat and EDim.Dat: record i + 1 describes case button i.
struct CaseDimRecord {
  vb::FixedString<1> CaseLetter;                  //   0
  vb::FixedString<7> CaseSize;                    //   1 "3216-18"; "0" = no such case
  vb::Array1<vb::FixedString<18>, 1, 7> DimText;  //   8 L, W, H, K, F, S, (7 not shown)
  vb::FixedString<4> DimUnit;                     // 134 "mm", "mils"
};

// Case dimensions FDDim.Dat: record i + 1 describes case button i.
struct FDCaseDimRecord {
  vb::FixedString<1> CaseLetter;                  //   0
  vb::FixedString<7> CaseSize;                    //   1
  vb::Array1<vb::FixedString<18>, 1, 8> DimText;  //   8 L, W, H, K, F, S1, S2, S3
  vb::FixedString<4> DimUnit;                     // 152
};

// Film series table FSV2.Dat: record n describes film type button n - 1.
struct FilmSeriesVoltRecord {
  vb::FixedString<5> SeriesCode;          // 0 type code ("ZEX"; "UEK" is shown "UEK718")
  vb::Array1<vb::Long, 0, 15> AvailMask;  // 5 0..7 voltages per size; 15 the sizes offered
};

// Film part: DataA.Dat .. DataD.Dat, QBT.Dat, QBN.Dat.
struct FilmDataRecord {
  vb::FixedString<4> SizeCode;      //  0 size pattern the size key is matched against
  vb::FixedString<5> StyleCode;     //  4 type code, blank-padded
  vb::Integer CapCodeNum = 0;       //  9 capacitance code
  vb::Single CapacitancePF = 0;     // 11 pF
  vb::Single MinEsr = 0;            // 15 ohm, at the frequency of minimum ESR
  vb::Single NodeLow = 0;           // 19 width of the ESR dip, decades
  vb::Single Inductance = 0;        // 23 ESL, nH
  vb::Single NodeHigh = 0;          // 27 log10 of the frequency of minimum ESR
  vb::Single Spare = 0;             // 31 not read
  vb::Single ThermCoef = 0;         // 35 degC/W
  vb::Single RatedVolts = 0;        // 39 rated DC volts
  vb::FixedString<35> Description;  // 43 label, " - ", part number
  vb::FixedString<4> Tail;          // 78 not read
};

// Stored user part MyData.Dat (read only by the stored-parts viewer).
struct MyDataRecord {
  vb::FixedString<35> Desc;     //   0
  vb::FixedString<1> CapType;   //  35
  vb::Single ESL = 0;           //  36 nH
  vb::Single MinESR = 0;        //  40 milliohm
  vb::Single Spare = 0;         //  44 not read
  vb::FixedString<3> CapCode;   //  48
  vb::Single LeakR = 0;         //  51 ohm
  vb::Single ESRTemp = 0;       //  55
  vb::Single RatedV = 0;        //  59
  vb::Single ShownPower = 0;    //  63 mW for a 20 degC rise
  vb::Single ShownCTT = 0;      //  67 degC/W
  vb::Single FreqNodeHi = 0;    //  71
  vb::Single FreqNodeLo = 0;    //  75
  vb::Single CasePower = 0;     //  79
  vb::FixedString<1> DielCode;  //  83
  vb::Single CTT = 0;           //  84
  vb::Single CapV20 = 0;        //  88
  vb::Single AuxCapPF = 0;      //  92
  vb::Single SeriesR = 0;       //  96 milliohm
  vb::Integer NumRC = 0;        // 100
};

}  // namespace lunor

namespace vb {

template <>
constexpr auto RecordLayout<lunor::CermDataRecord>() {
  using R = lunor::CermDataRecord;
  return Fields(&R::PNKey, &R::CapCodeNum, &R::AuxCerVal, &R::MinESRVal, &R::ESLVal, &R::CapV20Val,
                &R::CTTVal, &R::AuxCapVal, &R::RatedVolts, &R::ChipCount, &R::LeadESRVal,
                &R::RLList, &R::PartType, &R::Spare3);
}

template <>
constexpr auto RecordLayout<lunor::StyleBodyVoltRecord>() {
  using R = lunor::StyleBodyVoltRecord;
  return Fields(&R::StyleCode, &R::BodyMask, &R::VoltMaskByBody, &R::StyleDesc);
}

template <>
constexpr auto RecordLayout<lunor::TantDataRecord>() {
  using R = lunor::TantDataRecord;
  return Fields(&R::StyleCode, &R::CapCodeNum, &R::MinEsr, &R::FreqLo, &R::FreqHi, &R::RatedVolts,
                &R::SeriesRes, &R::AltText, &R::Power20C, &R::Esl, &R::PartNumber, &R::RCStages,
                &R::RCMultText, &R::RL1Ohm, &R::RL2Ohm, &R::Esl2, &R::Esl3);
}

template <>
constexpr auto RecordLayout<lunor::SeriesCaseVoltRecord>() {
  using R = lunor::SeriesCaseVoltRecord;
  return Fields(&R::SeriesCode, &R::SeriesText, &R::CaseVoltMask, &R::CaseMask, &R::FirstRecord,
                &R::SpareMask, &R::DwgCode, &R::DimTable, &R::PosterFile);
}

template <>
constexpr auto RecordLayout<lunor::CaseDimRecord>() {
  using R = lunor::CaseDimRecord;
  return Fields(&R::CaseLetter, &R::CaseSize, &R::DimText, &R::DimUnit);
}

template <>
constexpr auto RecordLayout<lunor::FDCaseDimRecord>() {
  using R = lunor::FDCaseDimRecord;
  return Fields(&R::CaseLetter, &R::CaseSize, &R::DimText, &R::DimUnit);
}

template <>
constexpr auto RecordLayout<lunor::FilmSeriesVoltRecord>() {
  using R = lunor::FilmSeriesVoltRecord;
  return Fields(&R::SeriesCode, &R::AvailMask);
}

template <>
constexpr auto RecordLayout<lunor::FilmDataRecord>() {
  using R = lunor::FilmDataRecord;
  return Fields(&R::SizeCode, &R::StyleCode, &R::CapCodeNum, &R::CapacitancePF, &R::MinEsr,
                &R::NodeLow, &R::Inductance, &R::NodeHigh, &R::Spare, &R::ThermCoef, &R::RatedVolts,
                &R::Description, &R::Tail);
}

template <>
constexpr auto RecordLayout<lunor::MyDataRecord>() {
  using R = lunor::MyDataRecord;
  return Fields(&R::Desc, &R::CapType, &R::ESL, &R::MinESR, &R::Spare, &R::CapCode, &R::LeakR,
                &R::ESRTemp, &R::RatedV, &R::ShownPower, &R::ShownCTT, &R::FreqNodeHi,
                &R::FreqNodeLo, &R::CasePower, &R::DielCode, &R::CTT, &R::CapV20, &R::AuxCapPF,
                &R::SeriesR, &R::NumRC);
}

}  // namespace vb

namespace lunor {

// Record lengths of the files (the numbers the files are opened with).
static_assert(vb::RecordSize<CermDataRecord>() == 117);
static_assert(vb::RecordSize<StyleBodyVoltRecord>() == 118);
static_assert(vb::RecordSize<TantDataRecord>() == 148);
static_assert(vb::RecordSize<SeriesCaseVoltRecord>() == 192);
static_assert(vb::RecordSize<CaseDimRecord>() == 138);
static_assert(vb::RecordSize<FDCaseDimRecord>() == 156);
static_assert(vb::RecordSize<FilmSeriesVoltRecord>() == 69);
static_assert(vb::RecordSize<FilmDataRecord>() == 82);
static_assert(vb::RecordSize<MyDataRecord>() == 102);

}  // namespace lunor
