#pragma once
// Small readers the order detail's topic sources share.
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

namespace pedido_detalhe {

// A numeric column, null read as 0.
inline double Campo(db::TDataSet* ds, const char* nome) {
    const db::TField& f = ds->FieldByName(nome);
    return f.IsNull() ? 0.0 : f.AsFloat();
}

inline std::string Texto(db::TDataSet* ds, const char* nome) { return ds->FieldByName(nome).AsString(); }

// A record being edited or inserted.
inline bool Editando(db::TDataSet* ds) { return ds->State() == db::dsEdit || ds->State() == db::dsInsert; }

// A whole number as a key's text.
inline std::string Inteiro(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// Tells the user why the step stops, and stops it.
[[noreturn]] inline void Recusa(const std::string& texto, vcl::TMsgDlgType tipo) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
    throw rtl::EAbort();
}

// A configuration or lookup value as a number; null or text read as 0.
inline double Numero(const rtl::Variant& v) {
    if (v.IsNullOrEmpty()) return 0;
    try {
        return v.AsFloat();
    } catch (const rtl::Exception&) {
        return 0;
    }
}

// A number the screen shows (thousands marks and all) read back; false
// when it is none.
inline bool NumeroDoTexto(const std::string& texto, double& valor) {
    const std::string limpo = rtl::StringReplace(rtl::Trim(texto), std::string(1, rtl::FormatSettings.ThousandSeparator),
                                                 "", rtl::rfReplaceAll);
    if (limpo.empty()) return false;
    try {
        valor = rtl::StrToFloat(limpo);
        return true;
    } catch (const rtl::Exception&) {
        return false;
    }
}

// A statement on the module's database, a line per entry.
inline void Sql(db::TQuery& q, std::initializer_list<const char*> linhas) {
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
}

// The first row of a statement with its parameters, or none.
struct Leitura {
    db::TQuery q{nullptr};
    Leitura(std::initializer_list<const char*> linhas,
            std::initializer_list<std::pair<const char*, rtl::Variant>> parametros) {
        Sql(q, linhas);
        for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
    }
    bool Existe() const { return !q.IsEmpty(); }
    double operator[](const char* campo) { return Campo(&q, campo); }
    std::string Texto(const char* campo) { return q.FieldByName(campo).AsString(); }
    rtl::Variant Valor(const char* campo) { return q.FieldByName(campo).Value(); }
};

using vcl::Rgb;

// The condition that a price table of number Numero admits the payment
// condition Condicao (SQL expressions): listed for a table of type "CA",
// named by its item prices for "CO", any condition for "UN".
std::string CondicaoAdmitidaTabela(const std::string& Numero, const std::string& Condicao);

// The order's minimum-instalment text: the species' minimum when it
// validates one (valida "1"), else "Não há".
std::string TextoMinimoParcela(const std::string& valida, const std::string& valor);

// The postal data an invoice needs, on the last row of the open query q
// (columns CEP, ID_CIDADE, CODIGO_MUNICIPIO_IBGE and the city's name in
// colunaCidade), of the customer's entity or of the customer's own record:
// no row or no postal code, no city (with the postal code) and no IBGE code
// (naming the city) each refuse with its message.
void VerificaEndereco(db::TQuery& q, const char* colunaCidade, bool daEntidade);

// F3 clicks the edit's lookup button when it is enabled (or always).
inline void F3(vcl::Word Key, vcl::TSpeedButton* botao, bool sempre = false) {
    if (Key == vcl::VK_F3 && (sempre || botao->Enabled())) botao->Click();
}

}  // namespace pedido_detalhe
