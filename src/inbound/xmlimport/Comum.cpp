#include "inbound/xmlimport/Comum.h"

#include <algorithm>
#include <memory>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Geral.h"
#include "foundation/aberturas/Entrada.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/TamanhoColuna.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/GridCommon.h"
#include "vcl/cxGrid.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"

namespace xmlimport_detail {

void Campos(db::TDataSet& Tabela, std::initializer_list<Campo> Lista) {
    for (const Campo& c : Lista) {
        std::unique_ptr<db::TField> f = db::CreateField(c.Tipo, c.Tamanho);
        f->SetFieldName(c.Nome);
        f->SetName(Tabela.Name() + c.Nome);
        if (c.Calculado) f->FieldKind = db::fkCalculated;
        if (c.Formato) {
            if (auto* n = dynamic_cast<db::TNumericField*>(f.get())) n->DisplayFormat = c.Formato;
        }
        Tabela.AdoptField(std::move(f));
    }
}

db::TQuery* Consulta(rtl::TComponent* Dono, const char* Nome, std::initializer_list<const char*> Linhas) {
    db::TQuery* q = vcl::Make<db::TQuery>(Dono, Nome);
    q->SetDatabaseName("Data_Base");
    for (const char* l : Linhas) q->SQL().Add(l);
    return q;
}

db::TDataSource* Fonte(rtl::TComponent* Dono, const char* Nome, db::TDataSet* Dados) {
    db::TDataSource* s = vcl::Make<db::TDataSource>(Dono, Nome);
    s->SetDataSet(Dados);
    return s;
}

void TransporteCTe(std::string& PesoBruto, std::string& PesoLiquido, std::string& EspVol, std::string& Placa,
                   std::string& UF) {
    PesoBruto = "0";
    PesoLiquido = "0";
    EspVol = "0";
    Placa.clear();
    UF.clear();
}

std::string EspecieVolumesNota(const std::string& EspVol) {
    return foundation_detail::CabeNaColuna("KORVA_MAT.NOTA_ENTRADA", "ESPECIE_VOLUMES", EspVol);
}

void AbreEntidadeEmitente(db::TQuery& q, const std::string& Colunas, double CodigoFornecedor,
                          const std::string& Cnpj) {
    PoeSQL(q, {"SELECT " + Colunas, "  FROM KORVA_VEN.ENTIDADE E, KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE C",
               " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE(+)", "   AND E.ID_ENTIDADE = C.ID_ENTIDADE(+)"});
    if (CodigoFornecedor != 0) {
        q.SQL().Add("AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
        q.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(CodigoFornecedor);
    } else {
        q.SQL().Add("AND E.CPF_CNPJ = :CNPJ");
        q.ParamByName("CNPJ").SetAsString(Cnpj);
    }
    q.Open();
}

std::optional<rtl::Variant> FatorConversaoUnidade(const std::string& Material, const std::string& Unidade) {
    foundation_detail::Consulta q;
    q.Linha("SELECT FATOR_CONVERSAO FROM KORVA_MAT.V_CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL "
            "AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA_CONVERSAO");
    q.ParamByName("CODIGO_MATERIAL").SetAsString(Material);
    q.ParamByName("UNIDADE_MEDIDA_CONVERSAO").SetAsString(Unidade);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName("FATOR_CONVERSAO").Value();
}

void PoeSQL(db::TQuery& q, std::initializer_list<std::string> Linhas) {
    q.Close();
    q.SQL().Clear();
    for (const std::string& l : Linhas) q.SQL().Add(l);
}

oraemu::Decimal NumeroCampo(const db::TDataSet& d, const char* Campo) {
    return oraemu::Decimal::Of(d.FieldByName(Campo).AsFloat());
}
namespace {
// The item's amount term by term, each as Termo takes it.
template <class F>
oraemu::Decimal SomaDoItem(const db::TDataSet& Item, bool ComImpostos, const oraemu::Decimal& Mercadoria, F Termo) {
    oraemu::Decimal soma = Termo(Mercadoria) - Termo(NumeroCampo(Item, "DescontoItem")) +
                           Termo(NumeroCampo(Item, "DespesasAcessorias")) + Termo(NumeroCampo(Item, "ValorFrete"));
    if (ComImpostos)
        soma = soma + Termo(NumeroCampo(Item, "ValorIPI")) + Termo(NumeroCampo(Item, "VALOR_ICMS_ST_RETIDO"));
    return soma;
}
}  // namespace
oraemu::Decimal ADistribuirDoItem(const db::TDataSet& Item, bool ComImpostos) {
    return ADistribuirDoItem(Item, ComImpostos, NumeroCampo(Item, "ProdutoValor"));
}
oraemu::Decimal ADistribuirDoItem(const db::TDataSet& Item, bool ComImpostos, const oraemu::Decimal& Mercadoria) {
    return SomaDoItem(Item, ComImpostos, Mercadoria, [](const oraemu::Decimal& v) { return v; });
}
oraemu::Decimal ParteADistribuirDoItem(const db::TDataSet& Item, bool ComImpostos, const oraemu::Decimal& Mercadoria,
                                       const oraemu::Decimal& Rateio) {
    return SomaDoItem(Item, ComImpostos, Mercadoria,
                      [&Rateio](const oraemu::Decimal& v) { return (Rateio * v).RoundHalfEven(2); });
}
void FiltraPorProduto(db::TDataSet& Distribuicao, const std::string& Produto) {
    Distribuicao.SetFiltered(false);
    Distribuicao.SetFilter("ProdutoPara = " + rtl::QuotedStr(rtl::Trim(Produto)));
    Distribuicao.SetFiltered(true);
}

oraemu::Decimal DistribuidoAoProduto(db::TDataSet& Copia, const std::string& Produto, bool SoDoProduto) {
    // Unfiltering refreshes and scrolls the copy, which may fail too; an
    // error that is already leaving wins.
    const rtl::TFinally desfiltra([&Copia] { Copia.SetFiltered(false); });
    FiltraPorProduto(Copia, Produto);
    oraemu::Decimal soma;
    for (Copia.First(); !Copia.Eof(); Copia.Next())
        if (!SoDoProduto || Copia.FieldByName("ProdutoPara").AsString() == Produto)
            soma = soma + oraemu::Decimal::Of(rtl::StrToFloatDef(Copia.FieldByName("valor").AsString(), 0));
    return soma;
}
std::string TextoCampo(const db::TDataSet& d, const char* Campo) { return rtl::Trim(d.FieldByName(Campo).AsString()); }
std::string TresDigitos(const std::string& Codigo) {
    const int n = rtl::Length(Codigo);
    return n >= 3 ? Codigo : std::string(3 - n, '0') + Codigo;
}

oraemu::Decimal ValorXML(std::string_view Texto) {
    // The workstation's reading raises the error a typed amount would.
    const double v = rtl::StrToFloat(U_Geral::TrocaCaractere(Texto, U'.', U','));
    if (auto d = oraemu::Decimal::Parse(rtl::Trim(Texto))) return *d;
    return oraemu::Decimal::Of(v);
}

std::string DataXML(std::string_view Texto) {
    return rtl::Copy(Texto, 9, 2) + "/" + rtl::Copy(Texto, 6, 2) + "/" + rtl::Copy(Texto, 1, 4);
}

rtl::TDateTime Data(const std::string& Texto) { return rtl::StrToDate(Texto); }

rtl::Variant VencimentoXML(const std::string& Texto) {
    return Texto.empty() ? rtl::Null : rtl::Variant(Data(DataXML(Texto)));
}

std::string TextoFilho(const xmldom::IXMLNodePtr& No, std::string_view Nome) {
    if (!No) return "";
    const rtl::Variant v = No->ChildValues(Nome);
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}

xmldom::IXMLNodePtr PrimeiroFilho(const xmldom::IXMLNodePtr& No, std::string_view Nome) {
    if (!No) return nullptr;
    xmldom::IXMLNodeListPtr filhos = No->ChildNodes();
    for (int i = 0; i < filhos->Count(); ++i) {
        xmldom::IXMLNodePtr n = filhos->Nodes(i);
        if (n->NodeType() == xmldom::ntElement && n->LocalName() == Nome) return n;
    }
    return nullptr;
}

xmldom::IXMLNodePtr ProximoElemento(const xmldom::IXMLNodePtr& No) {
    for (xmldom::IXMLNodePtr n = No ? No->NextSibling() : nullptr; n; n = n->NextSibling())
        if (n->NodeType() == xmldom::ntElement) return n;
    return nullptr;
}

void ParaCadaFaturaCTe(const xmldom::IXMLNodePtr& Cobr, const std::function<void(const rtl::Variant& Valor)>& Faz) {
    for (auto e = PrimeiroFilho(Cobr, "fat"); e; e = ProximoElemento(e)) {
        // The instalments ("dup") that follow the invoice are not invoices
        // and carry no original value of their own.
        if (e->LocalName() != "fat") continue;
        const std::string vOrig = TextoFilho(e, "vOrig");
        Faz(vOrig.empty() ? rtl::Variant() : rtl::Variant(ValorXML(vOrig).ToDouble()));
    }
}

std::vector<ParcelaTransportadora> ParcelasTransportadora(db::TQuery& Regras, const oraemu::Decimal& Total) {
    using oraemu::Decimal;
    std::vector<ParcelaTransportadora> r;
    const Decimal cem = Decimal::Of(int64_t(100));
    Decimal soma = Decimal::Of(int64_t(0));
    for (Regras.First(); !Regras.Eof(); Regras.Next()) {
        ParcelaTransportadora p;
        p.Numero = Regras.FieldByName("NUMERO").AsInteger();
        p.Ultima = Regras.FieldByName("ULTIMA_PARCELA").AsInteger();
        p.Dias = Regras.FieldByName("DIAS_VENCIMENTO").AsInteger();
        p.Criterio = Regras.FieldByName("CRITERIO_APROVACAO_PARCELAS").AsString();
        if (p.Numero == p.Ultima) {
            p.Valor = Total - soma;
        } else {
            p.Valor = Decimal::Divide(Total * Decimal::Of(Regras.FieldByName("PERCENTUAL").AsFloat()), cem).Round(2);
            soma = soma + p.Valor;
        }
        if (p.Valor.Sign() > 0) r.push_back(std::move(p));
    }
    return r;
}

void F3NaColuna(vcl::Word Key, vcl::TcxGridColumn* Coluna) {
    if (Key != vcl::VK_F3 || !Coluna) return;
    auto* botao = Coluna->PropertiesAs<vcl::TcxButtonEditProperties>();
    if (botao && botao->OnButtonClick) botao->OnButtonClick(Coluna, 0);
}

namespace {
// The control a view is drawn in, whose font measures its texts.
const vcl::TControl* GradeDa(const vcl::TcxCustomGridTableView* v) {
    if (!v) return nullptr;
    if (v->Site()) return v->Site();
    return v->Grid();
}
}  // namespace

int LarguraColuna(const vcl::TcxGridColumn& Coluna, std::string_view Amostra) {
    const bool botao = Coluna.PropertiesAs<vcl::TcxButtonEditProperties>() != nullptr;
    return vcl::GridBestFitWidth(GradeDa(Coluna.GridView()), Coluna.DisplayCaption(), {std::string(Amostra)},
                                 botao ? vcl::TcxCustomGridTableView::EditButtonWidth : 0);
}

void LargurasColunas(std::initializer_list<std::pair<vcl::TcxGridColumn*, const char*>> Colunas) {
    for (const auto& [c, amostra] : Colunas)
        if (c) c->Width = LarguraColuna(*c, amostra);
}

rtl::Variant Pesquisa(const std::string& SQL, int CampoPadrao, int OperadorPadrao, const ValoresPesquisa& Valores) {
    TF_PesquisaGlobal5* f = PesquisaGlobal5();
    for (const auto& [nome, valor] : Valores) f->Parametros.CreateParam(db::ftUnknown, nome).SetValue(valor);
    return f->Open(SQL, 1, CampoPadrao, OperadorPadrao, pgWordSearch);
}

std::string OrdensListadas(const rtl::TStringList& Linhas, ValoresPesquisa& Valores) {
    std::string lista;
    for (int i = 0; i < Linhas.Count(); ++i) {
        const std::string ordem = rtl::Trim(Linhas[i]);
        if (ordem.empty()) continue;
        const std::string nome = "ORDEM" + std::to_string(Valores.size());
        lista += (lista.empty() ? ":" : ", :") + nome;
        Valores.emplace_back(nome, rtl::Variant(ordem));
    }
    return lista;
}

rtl::Variant PesquisaOrdemCompra(const std::string& Cnpj, rtl::TDateTime Data, double Empresa) {
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery& q = *F_PesquisaGlobal->Query;
    // The order's index at the date; 1 when the index has no value (0 or none).
    const std::string fator =
        "DECODE(NVL(KORVA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, :data_emissao), 0), 0, 1, "
        "KORVA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, :data_emissao))";
    const std::string mascara = ", '999G999G999G999D99')";
    PoeSQL(q, {"SELECT SUBSTR(OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\",",
               "       OC.NUMERO_ORDEM \"Documento\", OC.DATA_EMISSAO \"Data\",",
               "       DECODE(P.ANO_PROCESSO_COMPRA, NULL, NULL, SUBSTR(P.ANO_PROCESSO_COMPRA || '/' || "
               "P.NUMERO_PROCESSO_COMPRA, 1, 12)) \"Processo Compra\",",
               "       OC.PREVISAO_ENTREGA \"Previsão Entrega\",",
               "       TRUNC(SYSDATE) - OC.PREVISAO_ENTREGA \"Atraso\",",
               "       TO_CHAR(OC.VALOR_TOTAL * " + fator + mascara + " \"Valor\",",
               "       TO_CHAR(SUM((NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0)) * I.VALOR_UNITARIO) * " + fator +
                   mascara + " \"Vr.Pendente\",",
               "       IX.DESCRICAO \"Índice\", TO_CHAR(OC.VALOR_TOTAL" + mascara + " \"Valor Índice\"",
               "  FROM KORVA_MAT.ORDEM_COMPRA OC",
               "  JOIN KORVA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA",
               "                              AND I.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA",
               "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
               "  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_GRUPO = M.CODIGO_GRUPO AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
               "  LEFT JOIN KORVA_MAT.PROCESSO_COMPRA P ON P.ANO_PROCESSO_COMPRA = OC.ANO_PROCESSO_COMPRA",
               "                                       AND P.NUMERO_PROCESSO_COMPRA = OC.NUMERO_PROCESSO_COMPRA",
               "  LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = OC.CODIGO_INDICE",
               " WHERE OC.CODIGO_EMPRESA = :codigo_empresa AND OC.ENVIADA = 1 AND OC.APROVADO = 'S'",
               "   AND OC.DATA_BAIXA IS NULL AND I.APROVADO = 1",
               "   AND NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE",
               "   AND OC.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR F",
               "        WHERE F.CGC = :fornecedor OR F.CGC_MATRIZ = :fornecedor",
               "           OR F.CGC IN (SELECT F2.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR F2 WHERE F2.CGC = :fornecedor)",
               "           OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR F2",
               "                                WHERE F2.CGC = :fornecedor))",
               " GROUP BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.NUMERO_ORDEM, OC.DATA_EMISSAO,",
               "          P.ANO_PROCESSO_COMPRA, P.NUMERO_PROCESSO_COMPRA, OC.PREVISAO_ENTREGA,",
               "          OC.VALOR_TOTAL, OC.CODIGO_INDICE, IX.DESCRICAO"});
    q.ParamByName("fornecedor").SetAsString(Cnpj);
    q.ParamByName("data_emissao").SetAsDateTime(Data);
    q.ParamByName("codigo_empresa").SetAsFloat(Empresa);
    // The order's key (year/number) comes back: it is what the order is read by.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->Width = 750;
    return F_PesquisaGlobal->Open();
}

namespace pesquisa {
const char* DoTipo(int Tipo) {
    switch (Tipo) {
    case 2: return SituacaoICMS;
    case 3: return SituacaoIPI;
    case 4: return SituacaoPisCofins;
    case 5: return Almoxarifado;
    case 6: return Fornecedor;
    case 7: return UnidadeConversao;
    default: return nullptr;
    }
}
}  // namespace pesquisa

bool CategoriaCadastrada(double Categoria) {
    foundation_detail::Consulta q;
    q.Linha("SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA "
            "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA");
    q.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(Categoria);
    q.Open();
    return !q.IsEmpty();
}

std::optional<rtl::Variant> DescricaoContaContabil(const std::string& Conta, double Empresa) {
    foundation_detail::Consulta q;
    q.Linha("SELECT C.DESCRICAO   FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA   AND (  (C.CODIGO_EMPRESA "
            "= :EMPRESA )      OR (C.CODIGO_EMPRESA IN ( SELECT E.CODIGO_EMPRESA                                  "
            "FROM KORVA_FIS.FILIAL E                                 WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA ) ) ) ");
    q.ParamByName("CONTA").SetAsString(Conta);
    q.ParamByName("EMPRESA").SetAsFloat(Empresa);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName("DESCRICAO").Value();
}

std::optional<rtl::Variant> DescricaoObjetoCusto(const std::string& Codigo) {
    foundation_detail::Consulta q;
    q.Linha("SELECT DESCRICAO   FROM KORVA_GER.OBJETO_CUSTO  WHERE CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO");
    q.ParamByName("CODIGO_OBJETO_CUSTO").SetAsString(Codigo);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName("DESCRICAO").Value();
}

bool Editando(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

void EmEdicao(db::TDataSet& d) {
    if (!Editando(d)) d.Edit();
}

std::string CFOPInvalido(const std::string& Cfop, char Exigido) {
    static const char* const ambito[] = {"Dentro do Estado", "Fora do Estado", "em Exportação"};
    return "O CFOP informado " + Cfop +
           " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização " +
           ambito[Exigido - '1'] + "! Por favor, verifique!";
}

void RecusaCaixa(const std::string& Texto, const std::string& Titulo, vcl::TWinControl* Foco) {
    vcl::Application->MessageBox(Texto, Titulo, vcl::MB_ICONINFORMATION);
    if (Foco && Foco->CanFocus()) Foco->SetFocus();
    rtl::Abort();
}

void RecusaAviso(const std::string& Texto) {
    vcl::MessageDlg(Texto, vcl::mtWarning, {vcl::mbOK});
    rtl::Abort();
}

void RecusaErro(const std::string& Texto) {
    vcl::MessageDlg(Texto, vcl::mtError, {vcl::mbOK});
    rtl::Abort();
}

std::string SemMenosUm(const std::string& Texto) { return rtl::StringReplace(Texto, "-1", "", {rtl::rfReplaceAll}); }

oraemu::Decimal Dec(const db::TField& f) { return oraemu::Decimal::Of(f.AsFloat()); }

std::string Primeiro(db::TQuery& q, const char* Campo) {
    return q.IsEmpty() ? std::string() : q.FieldByName(Campo).AsString();
}

void ItensDetalheNaNota(TNotaEntradaDetalheMembros& m, double Nota) {
    if (m.Q_Item_Entrada) {
        m.Q_Item_Entrada->Close();
        m.Q_Item_Entrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
        m.Q_Item_Entrada->Open();
    }
    if (m.solicita_boletim_ocorrencia) *m.solicita_boletim_ocorrencia = 0;
}

}  // namespace xmlimport_detail
