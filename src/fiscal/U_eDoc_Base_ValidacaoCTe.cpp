// The CT-e's vehicle and ICMS values checked before its text is written:
// what the tax service would refuse is told in the progress log, every
// problem of the CT-e at once, so the clerk mends them in one go.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Base.h"
#include "rtl/Strings.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;

namespace {

// The states' codes in one run: a code is valid where its first occurrence
// starts on a pair boundary.
constexpr const char* kEstados = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";

}  // namespace

// An empty state is accepted, so an absent state is no error. "sp" is found at position 0 and
// passes, while "PM" is found at 1, across SP and MG, and is refused.
bool TF_eDoc_Base::ufValida(const std::string& uf) {
    if (uf.empty()) return true;
    const size_t p = std::string(kEstados).find(rtl::UpperCase(uf));
    return p != std::string::npos && p % 2 == 0;
}

// Returns false once any check has gone through erro, but still runs the remaining ones. The send
// leaves out a CT-e that fails here.
bool TF_eDoc_Base::validarTagsCTe(const std::string& numero_ou_chave, double id_cte) {
    bool valido = true;
    // The first problem puts a blank line before itself in the log. The texts begin with a full
    // stop because they are joined straight to the CT-e's number.
    auto erro = [&](const std::string& texto) {
        if (valido) exibirLog("", kCorFalha);
        valido = false;
        exibirLog("ERRO TAG CTe " + numero_ou_chave + texto, kCorFalha);
    };

    db::TQuery& v = *Q_TagsCTeVeiculos;
    {
        const U_eDoc_Comum::FechaAoSair fecha{v};
        v.Close();
        v.ParamByName("id_cte").SetAsFloat(id_cte);
        v.Open();
        // This line does not go through erro, so a missing vehicle is told but does not by itself
        // make the result false.
        if (v.IsEmpty()) exibirLog("ERRO CTE: " + numero_ou_chave + ". É necessário informar um veículo.", kCorPasso);
        for (v.First(); !v.Eof(); v.Next()) {
            const std::string placa = v.FieldByName("placa_334").AsString();
            // The limit is on the length of the text, not on the value: "100000" passes and
            // "1000000" is refused.
            if (v.FieldByName("capKG_336").AsString().size() > 6)
                erro(".O campo Capacidade (KG) do Veículo " + placa + " ultrapassou 6 caracteres.");
            if (!ufValida(v.FieldByName("uf_342").AsString()))
                erro(".O campo UF Placa do Veículo " + placa + " está incorreto.");
            if (!ufValida(v.FieldByName("UF_349").AsString()))
                erro(".O campo UF do Proprietário do Veículo " + placa + " está incorreto.");
        }
    }

    const std::string base = ".O campo Base de Cálculo ICMS deverá ser preenchido.";
    const std::string aliquota = ".O campo Alíquota ICMS deverá ser preenchido.";
    const std::string valor = ".O campo Valor Imposto ICMS deverá ser preenchido.";
    db::TQuery& t = *Q_TagsCTe;
    const U_eDoc_Comum::FechaAoSair fecha{t};
    t.Close();
    t.ParamByName("id_cte").SetAsFloat(id_cte);
    // The header's technical-responsible hash plays no part in these values.
    t.ParamByName("hashCSRT").SetAsString("");
    t.Open();
    auto vazio = [&](const char* campo) { return t.FieldByName(campo).AsString().empty(); };
    auto exige = [&](const char* campo, const std::string& mensagem) {
        if (vazio(campo)) erro(mensagem);
    };
    // Each tax group is checked only where its own CST is filled. A CT-e with none of the three
    // has no ICMS value checked here.
    if (!t.FieldByName("cst_609").IsNull()) {
        exige("vBC_610", base);
        exige("pICMS_611", aliquota);
        exige("vICMS_612", valor);
    }
    // The reduction counts as missing when it is "0.00" too. The other values are refused only
    // when empty, so a zero written out passes there.
    if (!t.FieldByName("cst_613").IsNull()) {
        if (vazio("pRedBC_614") || t.FieldByName("pRedBC_614").AsString() == "0.00")
            erro(".O campo Alíquota Redução ICMS deverá ser preenchido.");
        exige("vBC_615", base);
        exige("pICMS_616", aliquota);
        exige("vICMS_617", valor);
    }
    if (!t.FieldByName("cst_619").IsNull()) {
        exige("vBCSTRet_620", base);
        exige("vICMSSTRet_621", valor);
        exige("pICMSSTRet_622", aliquota);
    }
    return valido;
}

// Needs both the word, in any letter case, and one of the two codes. The digits alone prove
// nothing, since they can occur inside a key or a protocol number. The word without a code gives
// false, and with both codes present 108 wins. On true, resolverCTe abandons the CT-e it is
// resolving.
bool TF_eDoc::verificarServicoParalisado(const std::string& retorno) {
    const bool paralisado = rtl::UpperCase(retorno).find("PARALISADO") != std::string::npos;
    if (!paralisado) return false;
    if (retorno.find("108") != std::string::npos) {
        exibirLog("SEFAZ: Serviço paralizado Momentaneamente", kCorFalha);
        return true;
    }
    if (retorno.find("109") != std::string::npos) {
        exibirLog("SEFAZ: Serviço paralizado sem Previsão", kCorFalha);
        return true;
    }
    return false;
}
