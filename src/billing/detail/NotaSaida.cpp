#include "billing/detail/NotaSaida.h"

#include "billing/U_nota_faturada.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace nota_saida_detail {

db::TQuery* Nota() { return F_Nota_Faturada->Q_Nota_Fiscal; }

db::TField& CampoNota(const char* nome) { return Nota()->FieldByName(nome); }

void EmEdicao(db::TDataSet& ds) {
    if (ds.State() != db::dsEdit && ds.State() != db::dsInsert) ds.Edit();
}

bool FrigOuSoap(const std::string& ramo) { return ramo == "FRIG" || ramo == "SOAP"; }

std::string CalculoFaturamento() { return rtl::VarToStr(U_KORVA::RetornaConfiguracao("calculo_faturamento")); }

rtl::Variant Pesquisa(const std::string& sql, int coluna,
                      std::initializer_list<std::pair<const char*, rtl::Variant>> parametros) {
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q->ParamByName(nome).SetValue(valor);
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

rtl::Variant PesquisaTabela(const char* tabela, const char* texto, const char* titulo, const char* codigo) {
    return Pesquisa(std::string("SELECT /*PRG#4492*/ ") + texto + " \"" + titulo + "\", " + codigo + " \"Código\"\n" +
                        "  FROM " + tabela + "\n WHERE " + texto + " LIKE :WordSearch\n ORDER BY " + texto,
                    2);
}

void GravaNaHora(db::TDataSet& linhas) {
    linhas.ApplyUpdates();
    linhas.CommitUpdates();
}

bool ExcluiNaHora(db::TDataSet& linhas) {
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return false;
    try {
        linhas.Delete();
        GravaNaHora(linhas);
    } catch (const rtl::Exception&) {
        linhas.CancelUpdates();
    }
    return true;
}

}  // namespace nota_saida_detail
