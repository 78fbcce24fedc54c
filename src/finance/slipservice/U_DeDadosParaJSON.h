#pragma once
// The field maps of the bank-slip service: which dataset column feeds which
// JSON property and how its value is converted, and the two builders of the
// inclusion and print request bodies. The maps are built when the module is
// loaded and freed when it is unloaded.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rtl/Classes.h"
#include "rtl/StringList.h"

namespace db {
class TDataSet;
class TQuery;
}  // namespace db

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One entry of a map.
class TDeDadosParaJSON : public rtl::TObject {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
          FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetNomeColunaDataSet(const std::string& Valor) { FNomeColunaDataSet = Valor; }
    void SetNomeColunaAPI(const std::string& Valor) { FNomeColunaAPI = Valor; }
    void SetTipoDoCampoJSON(TJSONTipoCampo Valor) { FTipoDoCampoJSON = Valor; }

private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// An ordered list of (dataset column, entry) pairs that owns its entries.
using TMapaCampos = std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>>;

namespace U_DeDadosParaJSON {

extern TMapaCampos* MapaCamposBoleto;
extern TMapaCampos* MapaCamposImpressao;
// Names of the assignor, account and agreement requests; nothing reads them.
extern TMapaCampos* MapaCamposCedente;
extern TMapaCampos* MapaCamposConta;
extern TMapaCampos* MapaCamposConvenio;

// The array of slip objects, one per row of Parametros from its first row
// (which it leaves at its end), with the message lines of the observation
// query reopened per row; "" without a dataset.
std::string MontarJSONBoletos(db::TDataSet* Parametros, const TMapaCampos& Mapa, db::TQuery* Observacao);
// The print request object of the current row of DataSet with the ids as
// "Boletos"; "" without a dataset.
std::string MontarJSONImpressao(db::TDataSet* DataSet, const TMapaCampos& Mapa, const rtl::TStringList& Ids);

// The observation query reopened with the parameters the row's columns of
// the same names give.
void ReabrirObservacao(db::TQuery& Observacao, const db::TDataSet& Parametros);

}  // namespace U_DeDadosParaJSON
