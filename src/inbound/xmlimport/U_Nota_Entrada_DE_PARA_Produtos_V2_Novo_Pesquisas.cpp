// The older screen's lookups and its purchase-order memo: the dispatcher
// knows kinds 0 to 9 and always opens on the second column; orders are
// lines of the memo, added from the shared order lookup and cleared at once.
#include <string>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "vcl/StdCtrls.h"

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::PesquisaGrade(int Tipo, std::string& Resultado) {
    Resultado.clear();
    xmlimport_detail::ValoresPesquisa v;
    std::string sql;
    switch (Tipo) {
    case 0: {
        // With orders the newer screen's union of their items and all materials.
        xmlimport_detail::ValoresPesquisa ordens;
        if (!xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, ordens).empty()) {
            TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaGrade(Tipo, Resultado);
            return;
        }
        sql = "Select codigo_material \"Código\", nome \"Descrição\" From KORVA_MAT.V_MATERIAL   Where Situacao = 'D' "
              "ORDER BY 1";
        break;
    }
    case 1:
        // The supplier by its own tax number.
        sql = ListaCFOP(false, v) + "ORDER BY 1";
        break;
    default:
        if (Tipo < 2 || Tipo > 9) return;
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaGrade(Tipo, Resultado);
        return;
    }
    AbrePesquisa(sql, 2, Resultado, v);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_OrdemCompraClick(rtl::TObject*) {
    const rtl::Variant escolha = EscolheOrdemCompra();
    if (escolha.IsNull()) return;
    Memo_OrdemCompra->Lines.Add(escolha.AsString());
    AtualizaItensMapeados();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_LimpaOCClick(rtl::TObject*) { Memo_OrdemCompra->Lines.Clear(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RecusaCampo(const std::string& Texto, const char* Titulo) {
    xmlimport_detail::RecusaCaixa(nNF + " - " + Texto, Titulo);
}
