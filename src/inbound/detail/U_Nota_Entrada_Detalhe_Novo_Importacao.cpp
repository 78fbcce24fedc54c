// The two checks that guard the items of an inbound note: the import
// declaration of an item of an import category, and the items' cost
// distribution before the note's instalments are added.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// The rules in the order the item is checked; a zero customs expense or
// IOF passes, only a missing value fails.
struct Regra {
    const char* campo;
    bool zeroFalha;
    const char* mensagem;
    const char* aba;    // the sub-sheet of the item form's import page
    const char* campoTela;  // the item form's control focused
};

const Regra kRegras[] = {
    {"TIPO_DI", false, "Para nota de importação é necessário informar o Tipo DI!", "TabSheet3", "cxDBRadioGroup2"},
    {"NUMERO_DI", false, "Para nota de importação é necessário informar o Número DI!", "TabSheet3", "DBEdit62"},
    {"DATA_REGISTRO_DI", false, "Para nota de importação é necessário informar a Data Registro DI!", "TabSheet3",
     "cxDBDateEdit1"},
    {"ID_ENTIDADE_EXPORTADOR", false, "Código do exportador incorreto ou não informado!", "TabSheet3",
     "DBEdtExportador"},
    {"UF_DESEMBARACO", false, "Para nota de importação é necessário informar a UF Desembaraço!", "TabSheet3",
     "DBEdit66"},
    {"LOCAL_DESEMBARACO", false, "Para nota de importação é necessário informar o Local Desembaraço!", "TabSheet3",
     "DBEdit67"},
    {"DATA_DESEMBARACO", false, "Para nota de importação é necessário informar a Data Desembaraco!", "TabSheet3",
     "cxDBDateEdit2"},
    {"BASE_CALCULO_IMPORTACAO", true,
     "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!", "TabSheet11",
     "DBEdit26"},
    {"DESPESAS_ADUANEIRAS", false, "Para nota de importação é necessário informar o valor de despesas aduaneiras!",
     "TabSheet11", "DBEdit36"},
    {"IOF", false, "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!",
     "TabSheet11", "DBEdit64"},
};

bool CampoVazio(db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()).empty(); }

}  // namespace

// The item form the detail opened is reached by its component names, so
// the detail needs no more of it than its being there.
vcl::TWinControl* TF_Nota_Entrada_Detalhe_Novo::ControleItem(const char* nome) const {
    vcl::TForm* form = TelaItem ? TelaItem->Form() : nullptr;
    return form ? form->Find<vcl::TWinControl>(nome) : nullptr;
}

void TF_Nota_Entrada_Detalhe_Novo::MostraNoItem(const char* aba, const char* paginas) const {
    auto* pc = dynamic_cast<vcl::TPageControl*>(ControleItem(paginas));
    auto* ts = dynamic_cast<vcl::TTabSheet*>(ControleItem(aba));
    if (pc && ts) pc->SetActivePage(ts);
}

void TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao() {
    db::TDataSet& i = *Q_Item_Entrada;
    for (const Regra& r : kRegras) {
        db::TField& f = i.FieldByName(r.campo);
        if (!(CampoVazio(f) || (r.zeroFalha && f.AsFloat() == 0))) continue;
        vcl::MessageDlg(r.mensagem, vcl::mtWarning, {vcl::mbOK});
        MostraNoItem("TS_Importacao", "PageControl1");
        MostraNoItem(r.aba, "PageControl2");
        FocaPrimeiro({ControleItem(r.campoTela)});
        rtl::Abort();
    }
}

bool TF_Nota_Entrada_Detalhe_Novo::verificaDivergenciaRateioItem() {
    db::TQuery& n = Nota();
    db::TQuery& i = *Q_Item_Entrada;
    const char* kFormato = "##,###,###,##0.00";
    std::string lista;
    if (i.Active()) {
        for (i.First(); !i.Eof(); i.Next()) {
            Consulta c;
            c.Linha("select objeto_custo_item_nota_entrada from korva_mat.categoria_nota_entrada")
                .Linha(" where sequencial_categoria_entrada = :sequencial_categoria_entrada");
            c.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
            c.Open();
            const bool objetoCusto = !c.IsEmpty() && NumV(c.Fields(0).Value()) == 1;
            if (!objetoCusto && Num(i, "APLICACAO_DIRETA") != 1) continue;
            // the two-decimal texts are compared, as the clerk reads them
            const bool semDesconto =
                Num(n, "DESCONTOS") <= 0 || Num(n, "TOTAL_PRODUTOS") + Num(n, "VALOR_SERVICO") <= 0;
            const double valor = (semDesconto ? Num(i, "VALOR_TOTAL") : Num(i, "VALOR_TOTAL") - Num(i, "DESCONTO_NOTA")) +
                                 Num(i, "VALOR_FRETE") + Num(i, "DESPESAS_ACESSORIAS");
            const std::string item = Num(i, "VALOR_TOTAL") != 0 ? rtl::FormatFloat(kFormato, valor) : "";
            Consulta d;
            d.Linha("SELECT NVL(SUM(VALOR),0) TOTAL FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ")
                .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MATERIAL")
                .Linha("   AND CODIGO_ALMOXARIFADO = :ALMOXARIFADO");
            d.ParamByName("NOTA").SetValue(i.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
            // the material code is text: leading zeros and letters are its own
            const std::string material = i.FieldByName("CODIGO_MATERIAL").AsString();
            d.ParamByName("MATERIAL").SetAsString(material);
            d.ParamByName("ALMOXARIFADO").SetValue(i.FieldByName("CODIGO_ALMOXARIFADO").Value());
            d.Open();
            if (rtl::FormatFloat(kFormato, NumV(d.Fields(0).Value())) != item)
                lista += (lista.empty() ? "" : ",") + material;
        }
        i.First();
    }
    if (rtl::Trim(lista).empty()) return true;
    vcl::MessageDlg("Existem os itens (" + lista +
                        ") com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!",
                    vcl::mtInformation, {vcl::mbOK});
    return false;
}
