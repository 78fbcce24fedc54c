#pragma once
// What both mapping screens read alike of an NF-e, whichever layout's
// binding bound it (the bindings name their elements alike): the header's
// texts and the transport data.
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace xmlimport_detail {

// Inf: the bound infNFe.
template <class Inf>
void LeCabecalhoNFe(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const Inf& inf) {
    auto ide = inf->Get_Ide();
    auto tot = inf->Get_Total()->Get_ICMSTot();
    t.ChaveAcessoNFe = inf->Get_Id();
    t.DataEmissao = DataXML(ide->Get_DhEmi());
    t.NumeroNota = ide->Get_NNF();
    t.Serie = ide->Get_Serie();
    t.Especie = ide->Get_Mod();
    t.DespesasAcessorias = tot->Get_VOutro();
    t.ValorTotal = tot->Get_VNF();
    t.Descontos = tot->Get_VDesc();
    t.TotalProdutos = tot->Get_VProd();
    t.ValorIPINota = tot->Get_VIPI();
    t.ValorFrete = tot->Get_VFrete();
    t.SubstituicaoICMS = tot->Get_VST();
}

// The last volume's weights and kind, the vehicle's plate and the
// carrier's state. Transp: the bound transp.
template <class Transp>
void LeTransporteNFe(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const Transp& transp) {
    LeTransporteNFe(transp, t.PesoBruto, t.PesoLiquido, t.EspVol, t.PlacaTransporte, t.UFTransportadora);
}

// The texts of an item's product; Det: the bound det.
template <class Det>
ProdutoXML ProdutoDoItem(const Det& det) {
    auto p = det->Get_Prod();
    return {p->Get_CProd(),  p->Get_XProd(), det->Get_NItem(), p->Get_QCom(),  p->Get_UCom(),
            p->Get_VUnCom(), p->Get_VProd(), p->Get_VFrete(),  p->Get_VDesc(), p->Get_VOutro()};
}

}  // namespace xmlimport_detail
