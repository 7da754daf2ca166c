// The eight module readers: what each takes from its module.
#include <cstdint>

#include "binary_values.h"
#include "iso8211.h"
#include "console/console.h"
#include "transfer/module_reading.h"
#include "transfer/text_numbers.h"
#include "transfer/module_readers.h"

namespace {

const ModuleMessages kIdenMessages = {
    "\nERROR OPENING FILE ",
    "",
    false,
    "\nERROR READING DATA RECORD SUBFIELD (IDEN MODULE)",
    "\nERROR CHECKING DATA RECORD SUBFIELD",
    false,
    false,
    false};

// SPDM and LDEF describe the grid itself: their failures also go into the
// DEM file, and a failed descriptive record gives its status.
constexpr ModuleMessages grid_module_messages(const char *open_failure) {
  return {open_failure,
          "",
          true,
          "\nERROR READING DATA RECORD SUBFIELD",
          "\nERROR CHECKING DATA RECORD SUBFIELD",
          true,
          true,
          true};
}

const ModuleMessages kSpdmMessages =
    grid_module_messages("\nCAN'T OPEN 'dem' SPDM FILE ");
const ModuleMessages kLdefMessages =
    grid_module_messages("\nCAN'T OPEN 'dem' LDEF FILE ");

// The messages of each module, indexed as ModuleId.
const ModuleMessages *const kMessages[kDescriptiveEnd] = {
    &kPlainModuleMessages, &kIdenMessages,        &kPlainModuleMessages,
    &kPlainModuleMessages, &kPlainModuleMessages, &kPlainModuleMessages,
    &kSpdmMessages,        &kLdefMessages};

// Reads module ID of the run: AFTER_DDR once its descriptive record is
// read, EACH for every subfield.  False when the module could not be
// opened; a module that failed later marks the grid incomplete.
template <class AfterDdr, class Each>
bool read_module(ConversionRun &run, ModuleId id, AfterDdr &&after_ddr,
                 Each &&each) {
  ModuleReading reading;
  if (!open_module_reading(reading, run.files.modules[id], kMessages[id],
                           &run.dem_text))
    return false;
  if (read_module_ddr(reading)) {
    after_ddr();
    read_module_steps(reading, each);
  }
  if (end_module_reading(reading) == ModuleResult::failed)
    run.grid_incomplete = true;
  return true;
}

void nothing() {}

bool is(const Subfield &sub, const char *tag, const char *label) {
  return sub.tag == tag && sub.label == label;
}

}  // namespace

bool read_ddsh_module(ConversionRun &run) {
  TransferDescription &td = run.transfer;
  // The format of the cell values is the FMT of the record that describes
  // the cell module (NAME "CE" + cell identifier).
  const std::string cell_module = cell_module_code(td.cell_id);
  std::string name, format;
  return read_module(
      run, kDdsh, [&] { td.elevation_unit = kUnitMetres; },
      [&](const Subfield &sub) {
        if (is(sub, "DDSH", "NAME")) name = sub.value;
        if (is(sub, "DDSH", "FMT")) format = sub.value;
        if (sub.status == DDF_STATUS_END_OF_RECORD ||
            sub.status == DDF_STATUS_END_OF_FILE) {
          if (name == cell_module) td.cell_format = format;
          name.clear();
          format.clear();
        }
        if (!is(sub, "DDSH", "UNIT")) return;
        if (sub.value == "FEET") {
          td.elevation_unit = kUnitFeet;
        } else if (sub.value == "METERS") {
          td.elevation_unit = kUnitMetres;
        } else {
          print_failure(format_text("\nUnknown elevation units:       %s\n",
                                 sub.value.c_str()));
        }
      });
}

bool read_iden_module(ConversionRun &run) {
  TransferDescription &td = run.transfer;
  return read_module(run, kIden, nothing, [&](const Subfield &sub) {
    if (is(sub, "IDEN", "TITL")) td.title = sub.value;
    if (is(sub, "IDEN", "DAID")) td.data_id = sub.value;
    if (is(sub, "IDEN", "DCDT")) td.date = sub.value;
  });
}

bool read_ddom_module(ConversionRun &run) {
  TransferDescription &td = run.transfer;
  // The record identifier of the DDOM record being read; 0 before the first
  // RCID, which no domain value is filed under.
  int32_t record_id = 0;
  return read_module(
      run, kDdom, nothing, [&](const Subfield &sub) {
        if (is(sub, "DDOM", "RCID")) {
          record_id = convert_decimal_int(sub.value, run.behaviour);
        } else if (sub.label == "DVAL") {
          const int32_t value = convert_decimal_int(sub.value, run.behaviour);
          switch (record_id) {
            case 1:
              td.void_value = value;
              break;
            case 2:
              td.fill_value = value;
              break;
            case 3:
              td.min_elevation = value;
              break;
            case 4:
              td.max_elevation = value;
              break;
            default:
              break;
          }
        }
      });
}

bool read_iref_module(ConversionRun &run) {
  TransferDescription &td = run.transfer;
  td.x_scale = td.y_scale = 1.0;
  td.x_origin = td.y_origin = 0.0;
  // The resolutions count only once the module has been read to its end.
  double x_resolution = 0.0, y_resolution = 0.0;
  return read_module(
      run, kIref, nothing, [&](const Subfield &sub) {
        if (sub.tag == "IREF") {
          const std::string &l = sub.label;
          if (l == "SFAX") td.x_scale = convert_decimal_real(sub.value);
          if (l == "SFAY") td.y_scale = convert_decimal_real(sub.value);
          if (l == "XORG") td.x_origin = convert_decimal_real(sub.value);
          if (l == "YORG") td.y_origin = convert_decimal_real(sub.value);
          if (l == "XHRS") x_resolution = convert_decimal_real(sub.value);
          if (l == "YHRS") y_resolution = convert_decimal_real(sub.value);
        }
        if (sub.status == DDF_STATUS_END_OF_FILE) {
          td.cell_width = x_resolution;
          td.cell_height = y_resolution;
        }
      });
}

bool read_xref_module(ConversionRun &run) {
  TransferDescription &td = run.transfer;
  td.reference_system = "??1";
  return read_module(
      run, kXref, nothing, [&](const Subfield &sub) {
        if (is(sub, "XREF", "RSNM")) td.reference_system = sub.value;
        if (is(sub, "XREF", "ZONE"))
          td.zone = convert_decimal_int(sub.value, run.behaviour);
        if (is(sub, "XREF", "HDAT")) {
          // SDTS itself names the WGS datums WGC (1972) and WGE (1984).
          const std::string &v = sub.value;
          if (v == "NAS")
            td.horizontal_datum = 1;
          else if (v == "WGS72" || v == "WGC")
            td.horizontal_datum = 2;
          else if (v == "WGS84" || v == "WGE")
            td.horizontal_datum = 3;
          else if (v == "NAX")
            td.horizontal_datum = 4;
        }
      });
}

bool read_rsdf_module(ConversionRun &run) {
  TransferDescription &td = run.transfer;
  // Spatial addresses come as 4-byte binary integers (older transfers) or
  // as character reals (transfers since 2001).
  double x = 0.0, y = 0.0;
  const bool was_opened = read_module(
      run, kRsdf, nothing, [&](const Subfield &sub) {
        if (sub.tag != "SADR" || (sub.label != "X" && sub.label != "Y")) return;
        double value = 0.0;
        if (is_binary_format(sub.format)) {
          if (sub.length != 4 || sub.value.size() < 4) return;
          value = binary_int32(
              reinterpret_cast<const unsigned char *>(sub.value.data()),
              td.byte_order);
        } else {
          value = convert_decimal_real(sub.value);
        }
        (sub.label == "X" ? x : y) = value;
      });
  if (was_opened) {
    td.raster_x = x * td.x_scale + td.x_origin;
    td.raster_y = y * td.y_scale + td.y_origin;
  }
  return was_opened;
}

bool read_spdm_module(ConversionRun &run) {
  TransferDescription &td = run.transfer;
  CornerPoint points[4];
  int counter = 1;  // the point the next coordinates belong to
  return read_module(
      run, kSpdm, nothing, [&](const Subfield &sub) {
        if (sub.tag == "DMSA") {
          // Older transfers label the pair *X!Y ("!X", "!Y"), newer ones
          // X!Y ("X", "Y").
          const bool is_x = sub.label == "!X" || sub.label == "X";
          const bool is_y = sub.label == "!Y" || sub.label == "Y";
          if (is_x || is_y) {
            const double value = convert_decimal_real(sub.value);
            if (counter <= 4)
              (is_x ? points[counter - 1].x : points[counter - 1].y) = value;
            if (is_y && counter <= 4) ++counter;
          }
        }
        if (sub.status == DDF_STATUS_END_OF_RECORD ||
            sub.status == DDF_STATUS_END_OF_FILE) {
          CornerPoint *corners[4] = {&td.sw, &td.nw, &td.ne, &td.se};
          for (int i = 0; i < counter - 1; ++i) *corners[i] = points[i];
          counter = 1;
        }
      });
}

bool read_ldef_module(ConversionRun &run) {
  TransferDescription &td = run.transfer;
  return read_module(run, kLdef, nothing, [&](const Subfield &sub) {
    if (is(sub, "LDEF", "NROW")) td.rows = convert_decimal_long(sub.value);
    if (is(sub, "LDEF", "NCOL")) td.columns = convert_decimal_long(sub.value);
  });
}

bool (*const kModuleReaders[kDescriptiveEnd])(ConversionRun &) = {
    read_ddsh_module, read_iden_module, read_ddom_module, read_iref_module,
    read_xref_module, read_rsdf_module, read_spdm_module, read_ldef_module};

bool transfer_modules_present(const TransferFiles &files) {
  for (int id = kFirstDescriptive; id < kDescriptiveEnd; ++id) {
    const ModuleFile &m = files.modules[id];
    if (m.kind != PathKind::regular) {
      print_open_failure(*kMessages[id], m);
      return false;
    }
  }
  return true;
}
