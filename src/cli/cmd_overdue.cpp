// overdue: the overdue supplier and customer invoices in file order, the cells
// as the overdue window shows them.

#include "bookings/invoice_record.h"
#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "evaluations/overdue_invoices.h"

namespace solvendix::cli {
namespace {

// Each overdue row becomes an array of its cell strings, in the order the reader returned them.
Json rowsJson(const std::vector<OverdueRow>& rows) {
    Json array = Json::array();
    for (const OverdueRow& row : rows) {
        Json cells = Json::array();
        for (const std::string& cell : row) cells.push(cell);
        array.push(std::move(cells));
    }
    return array;
}

// Puts the group label in front of each row so both lists fit one table. That is why the headers
// have one column more than a row has cells.
void addRows(TextTable& table, std::string_view group, const std::vector<OverdueRow>& rows) {
    for (const OverdueRow& row : rows) {
        std::vector<std::string> line{std::string(group)};
        line.insert(line.end(), row.begin(), row.end());
        table.rows.push_back(std::move(line));
    }
}

}  // namespace

int runOverdue(Context& context, const std::vector<std::string>& args) {
    auto parsed = parseCommandArgs(context.command, args, {}, 0, 0);
    if (!parsed) return context.usageError(parsed.error().message);
    auto folder = context.dataFolder();
    if (!folder) return context.dataProblem(folder.error());
    // Both files are judged against the same context.today(). A supplier read failure stops the
    // command before the customer file is read.
    auto suppliers = readOverdueInvoices(*folder + std::string(kSupplierInvoiceFileName), context.today(),
                                         context.fileWait);
    if (!suppliers) return context.dataProblem(suppliers.error());
    auto customers = readOverdueInvoices(*folder + std::string(kCustomerInvoiceFileName), context.today(),
                                         context.fileWait);
    if (!customers) return context.dataProblem(customers.error());

    // JSON keeps suppliers and customers as separate lists. The table merges them, suppliers
    // first.
    context.print([&] { return Json::object({{"suppliers", rowsJson(*suppliers)}, {"customers", rowsJson(*customers)}}); },
                  [&] {
                      TextTable table;
                      table.headers = {"Art", "lfd.-Nr.", "Rech.-Datum", "Name", "Brutto €", "Zahlungsziel"};
                      table.align = {Align::Left, Align::Right, Align::Left, Align::Left, Align::Right, Align::Left};
                      addRows(table, "Lieferant", *suppliers);
                      addRows(table, "Kunde", *customers);
                      table.emptyText = "Keine überfälligen Rechnungen.";
                      return table;
                  });
    return kExitDone;
}

}  // namespace solvendix::cli
