#include "freight/bills/U_Fretes_CTRC_Detalhe.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/detail/Consultas.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using freight_detail::Consulta;
using freight_detail::FocaControle;
using freight_detail::Numero;
using freight_detail::Texto;
using freight_detail::Vazio;
using vcl::Make;

TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe = nullptr;

namespace {


std::string Campo(const std::unique_ptr<db::TParams>& p, const char* nome) {
    return p ? p->ParamByName(nome).AsString() : std::string();
}

// Name, "address number", city, state, tax number, registration and kind
// of an entity (empty texts for none).
std::unique_ptr<db::TParams> Entidade(const rtl::Variant& id) {
    return U_KORVA::RetornaCampos("KORVA_VEN.ENTIDADE",
                                  "NOME, ENDERECO || ' ' || NUMERO ENDERECO, CIDADE, UF, CPF_CNPJ, INSCRICAO_ESTADUAL,"
                                  " TIPO_ENTIDADE",
                                  "ID_ENTIDADE", "", id);
}

// The entity's address, city and state into the party's columns
// (ENDERECO_<parte>, CIDADE_<parte>, UF_<parte>).
void CopiaEndereco(db::TDataSet& q, const std::unique_ptr<db::TParams>& e, const std::string& parte) {
    for (const char* c : {"ENDERECO", "CIDADE", "UF"}) q.FieldByName(std::string(c) + "_" + parte).SetValue(Campo(e, c));
}

const char* const kCongelado = "MANTER CONGELADO DE -25C A -15C ";
const char* const kResfriado = "MANTER RESFRIADO DE 0C A 5C ";

}  // namespace

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_Fretes_CTRC_Detalhe;
    SetName("F_Fretes_CTRC_Detalhe");
    SetCaption("Detalhes Fretes");
    Width = 820;
    Height = 600;
    KeyPreview = true;
    ClearOnFree(F_Fretes_CTRC_Detalhe);
    F_Fretes_CTRC_Detalhe = this;

    DS_Fretes = Make<db::TDataSource>(this, "DS_Fretes");
    if (auto* browse = dynamic_cast<TF_Fretes_CTRC*>(AOwner)) DS_Fretes->SetDataSet(browse->Q_Fretes);
    Q_NumeroCTRC = Consulta(
        this, "Q_NumeroCTRC",
        // An aggregate yields its row even when nothing matches: the
        // environment's test stands outside it, or production would read
        // that row (1) before the CT-e numbering's.
        {"SELECT /*PRG# 14960*/ NUMERO FROM (",
         "SELECT NVL(MAX(FC.NUMERO_CTRC), 0) + 1 NUMERO", "  FROM KORVA_PEC.FRETE_CTRC FC",
         " WHERE ((:CONTROLA_CTRC_EMPRESA = 1 AND FC.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
         "     OR (NVL(:CONTROLA_CTRC_EMPRESA, 0) = 0",
         "         AND FC.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM KORVA_VEN.PARAMETROS P",
         "                                    WHERE NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0))))",
         " WHERE :IDENTIFICACAO_AMBIENTE_CTE = 2",
         "UNION ALL", "SELECT KORVA_MAT.GERAR_NUMERO_CTE(:CODIGO_EMPRESA) NUMERO FROM DUAL",
         " WHERE :UTILIZA_CTE = 1 AND :IDENTIFICACAO_AMBIENTE_CTE = 1"});
    for (const char* p : {"IDENTIFICACAO_AMBIENTE_CTE", "CONTROLA_CTRC_EMPRESA", "CODIGO_EMPRESA", "UTILIZA_CTE"})
        Q_NumeroCTRC->ParamByName(p).DataType = db::ftFloat;
    Q_PrecoFrete = Consulta(this, "Q_PrecoFrete",
                            {"SELECT /*PRG# 5129*/ PF.VALOR_FRETE,", "       NVL(PF.VALOR_PEDAGIO,0)   VALOR_PEDAGIO,",
                             "       PF.TIPO_FRETE", "  FROM KORVA_PEC.PRECO_FRETE PF",
                             " WHERE PF.ID_PRECO_FRETE = :ID_PRECO_FRETE", "   AND PF.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_PrecoFrete->ParamByName("ID_PRECO_FRETE").DataType = db::ftFloat;
    Q_PrecoFrete->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    Q_NaturezaOperacaoFrete = Consulta(
        this, "Q_NaturezaOperacaoFrete",
        {"SELECT /*PRG# 14960*/ n.codigo_natureza_operacao, er.nome estado_remetente, ed.nome estado_destinatario",
         "  FROM KORVA_VEN.NATUREZA_OPERACAO_FRETE n, KORVA_MAT.ESTADO er, KORVA_MAT.ESTADO ed",
         " WHERE n.uf_remetente = :uf_remetente", "   AND n.uf_destinatario = :uf_destinatario",
         "   AND er.uf = n.uf_remetente", "   AND ed.uf = n.uf_destinatario",
         " ORDER BY n.id_natureza_operacao_frete"});
    // The transported note is the bill's company's own (NOTA_PROPRIA) of
    // that number and series: other companies and series reuse the number.
    // A bill that names no series takes the number in any of the company's.
    Q_ProdutosTransportados = Consulta(
        this, "Q_ProdutosTransportados",
        {"SELECT /*PRG# 14960*/ DISTINCT TRIM(TC.DESCRICAO) DESCRICAO",
         "  FROM KORVA_VEN.PRODUTO P, KORVA_VEN.TIPO_CONSERVACAO TC, KORVA_MAT.NOTA_SAIDA NS,",
         "       KORVA_VEN.ITEM_SAIDA_PRODUTO I", " WHERE NS.NOTA_SAIDA              = :NOTA_SAIDA",
         "   AND NS.CODIGO_EMPRESA          = :CODIGO_EMPRESA",
         "   AND NVL(NS.SERIE, ' ')         = NVL(:SERIE, NVL(NS.SERIE, ' '))",
         "   AND I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA", "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "   AND TC.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO",
         "   AND TC.DESCRICAO  IN ('RESFRIADO','CONGELADO')", " ORDER BY 1"});
    Q_ProdutosTransportados->ParamByName("NOTA_SAIDA").DataType = db::ftFloat;
    Q_ProdutosTransportados->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    Q_ProdutosTransportados->ParamByName("SERIE").DataType = db::ftString;
    Q_Parametro_Categoria =
        Consulta(this, "Q_Parametro_Categoria",
                 {"SELECT  cp.serie", "  FROM KORVA_VEN.PARAMETROS p, KORVA_VEN.CATEGORIA_PEDIDO cp",
                  " WHERE p.categoria_frete_saida   = cp.sequencial_categoria_pedido",
                  "   AND p.codigo_empresa = :codigo_empresa"});
    Q_Parametro_Categoria->ParamByName("codigo_empresa").DataType = db::ftFloat;

    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient).Get();
    TabSheet1 = Make<TTabSheet>(this, PageControl1, "TabSheet1").Caption("&CTRC").Get();
    TabSheet2 = Make<TTabSheet>(this, PageControl1, "TabSheet2").Caption("Dados Adicionais").Get();

    auto rotulo = [&](TWinControl* pai, const std::string& nome, const char* texto, int x, int y, int w = 200) {
        return Make<TLabel>(this, pai, nome).Caption(texto).Bounds(x, y, w, 13).Get();
    };
    auto campo = [&](TWinControl* pai, const char* nome, const char* texto, const char* coluna, int x, int y,
                     int w) {
        rotulo(pai, std::string("Label_") + nome, texto, x, y, w);
        TDBEdit* e = Make<TDBEdit>(this, pai, nome).Bounds(x, y + 15, w, 21).TabStop(true).Get();
        e->SetDataSource(DS_Fretes);
        e->SetDataField(coluna);
        return e;
    };
    TWinControl* p1 = TabSheet1;
    DBEdit_Chave = campo(p1, "DBEdit_Chave", "Chave", "ID_FRETE_CTRC", 8, 4, 70);
    DBEdit_Chave->SetEnabled(false);
    DBEdit1 = campo(p1, "DBEdit1", "N.° do CTRC", "NUMERO_CTRC", 86, 4, 80);
    DBEdit1->CharCase = ecUpperCase;
    DBEdit2 = campo(p1, "DBEdit2", "Série", "SERIE", 174, 4, 40);
    DedureDBDateTimeEdit1 = campo(p1, "DedureDBDateTimeEdit1", "Data de Emissão", "DATA_EMISSAO", 222, 4, 90);
    DBEdit_Retorno = campo(p1, "DBEdit_Retorno", "Data de Retorno", "DATA_RETORNO", 320, 4, 90);
    DBRadioGroup_QuemPaga =
        Make<TDBRadioGroup>(this, p1, "DBRadioGroup_QuemPaga").Caption("Frete").Bounds(420, 0, 180, 40).Get();
    DBRadioGroup_QuemPaga->Items.SetText("Pago\nA Pagar\nOutros");
    DBRadioGroup_QuemPaga->Values.SetText("0\n1\n3");
    DBRadioGroup_TipoPreco =
        Make<TDBRadioGroup>(this, p1, "DBRadioGroup_TipoPreco").Caption("Tipo de Frete ").Bounds(606, 0, 190, 40).Get();
    DBRadioGroup_TipoPreco->Items.SetText("Carne\nFarinha\nSebo");
    DBRadioGroup_TipoPreco->Values.SetText("1\n2\n3");
    for (TDBRadioGroup* g : {DBRadioGroup_QuemPaga, DBRadioGroup_TipoPreco}) {
        g->Columns = 3;
        g->SetDataSource(DS_Fretes);
    }
    DBRadioGroup_QuemPaga->SetDataField("QUEMPAGA");
    DBRadioGroup_TipoPreco->SetDataField("TIPO_PRECO");

    // Each party in its group: the entity, its data and its rural property.
    GroupBox_Remetente =
        Make<TGroupBox>(this, p1, "GroupBox_Remetente").Caption(" Remetente ").Bounds(4, 42, 406, 118).Get();
    TWinControl* gr = GroupBox_Remetente;
    DBNumEdit6 = campo(gr, "DBNumEdit6", "Entidade", "ID_ENTIDADE_REMETENTE", 8, 18, 80);
    L_NomeRemetente = rotulo(gr, "L_NomeRemetente", "", 96, 36, 300);
    L_EnderecoRemetente = rotulo(gr, "L_EnderecoRemetente", "", 8, 62, 250);
    L_CidadeRemetente = rotulo(gr, "L_CidadeRemetente", "", 262, 62, 110);
    L_UFRemetente = rotulo(gr, "L_UFRemetente", "", 376, 62, 24);
    L_CPFRemetente = rotulo(gr, "L_CPFRemetente", "", 8, 80, 150);
    L_InscricaoRemetente = rotulo(gr, "L_InscricaoRemetente", "", 162, 80, 150);
    GroupBox_Destinatario =
        Make<TGroupBox>(this, p1, "GroupBox_Destinatario").Caption(" Destinatário ").Bounds(414, 42, 382, 118).Get();
    TWinControl* gd = GroupBox_Destinatario;
    DBNumEdit8 = campo(gd, "DBNumEdit8", "Entidade", "ID_ENTIDADE_DESTINATARIO", 8, 18, 80);
    L_NomeDestinatario = rotulo(gd, "L_NomeDestinatario", "", 96, 36, 278);
    DBEdit_EnderecoDest = campo(gd, "DBEdit_EnderecoDest", "Endereço", "ENDERECO_DESTINATARIO", 8, 58, 190);
    DBEdit_CidadeDest = campo(gd, "DBEdit_CidadeDest", "Cidade", "CIDADE_DESTINATARIO", 204, 58, 130);
    DBEdit_UFDest = campo(gd, "DBEdit_UFDest", "UF", "UF_DESTINATARIO", 340, 58, 30);
    L_CPFDestinatario = rotulo(gd, "L_CPFDestinatario", "", 8, 98, 150);
    L_InscricaoDestinatario = rotulo(gd, "L_InscricaoDestinatario", "", 162, 98, 150);

    DBEdit3 = campo(p1, "DBEdit3", "Local de Coleta", "ID_CIDADE_COLETA", 8, 164, 60);
    L_CidadeColeta = rotulo(p1, "L_CidadeColeta", "", 72, 182, 320);
    DBEdit4 = campo(p1, "DBEdit4", "Local da Entrega", "ID_CIDADE_ENTREGA", 420, 164, 60);
    L_CidadeEntrega = rotulo(p1, "L_CidadeEntrega", "", 484, 182, 310);
    DBNumEdit9 = campo(p1, "DBNumEdit9", "Natureza da Carga", "ID_NATUREZA_CARGA", 8, 206, 60);
    L_NaturezaCarga = rotulo(p1, "L_NaturezaCarga", "", 72, 224, 320);
    DBEdit23 = campo(p1, "DBEdit23", "CFOP", "CODIGO_NATUREZA_OPERACAO", 420, 206, 60);
    DBEdit22 = campo(p1, "DBEdit22", "Sit. Trib. ICMS", "SITUACAO_TRIBUTACAO_ICMS", 488, 206, 60);
    DBNumEdit21 = campo(p1, "DBNumEdit21", "Aliquota Red", "ALIQUOTA_REDUCAO", 556, 206, 70);

    DBEdit12 = campo(p1, "DBEdit12", "Cód. Veículo", "CODIGO_VEICULO", 8, 248, 60);
    L_Veiculo = rotulo(p1, "L_Veiculo", "", 72, 266, 200);
    DBEdit_Marca = campo(p1, "DBEdit_Marca", "Marca", "MARCA_VEICULO", 276, 248, 100);
    DBEdit_Placa = campo(p1, "DBEdit_Placa", "Placa", "PLACA", 382, 248, 80);
    DBEdit9 = campo(p1, "DBEdit9", "UF", "UF_PLACA_V", 468, 248, 30);
    DBEdit_Carreta = campo(p1, "DBEdit_Carreta", "Placa Carreta", "PLACA_CARRETA", 504, 248, 80);
    for (TDBEdit* e : {DBEdit_Marca, DBEdit_Placa, DBEdit_Carreta, DBEdit2}) e->CharCase = ecUpperCase;
    DBEdit8 = campo(p1, "DBEdit8", "Cidade", "ID_CIDADE_PLACA", 590, 248, 60);
    L_CidadePlaca = rotulo(p1, "L_CidadePlaca", "", 654, 266, 140);

    DBNumEdit20 = campo(p1, "DBNumEdit20", "Frete Peso/Vol", "PESO_FRETE", 8, 290, 90);
    DBNumEdit7 = campo(p1, "DBNumEdit7", "Preço Frete", "ID_PRECO_FRETE", 106, 290, 60);
    L_ComplementoCidade = rotulo(p1, "L_ComplementoCidade", "", 170, 308, 180);
    rotulo(p1, "Label_ValorTonelada", "Valor / Tonelada", 354, 290, 100);
    L_ValorTonelada = rotulo(p1, "L_ValorTonelada", "", 354, 308, 100);
    DBNumEdit11 = campo(p1, "DBNumEdit11", "Valor do Frete", "VALOR_SUBTOTAL", 8, 332, 90);
    DBNumEdit12 = campo(p1, "DBNumEdit12", "Sec/Cat", "VALOR_SEC_CAT", 106, 332, 80);
    DBNumEdit13 = campo(p1, "DBNumEdit13", "Despesas", "VALOR_DESPESAS", 194, 332, 80);
    DBNumEdit14 = campo(p1, "DBNumEdit14", "Pedágio", "VALOR_PEDAGIO", 282, 332, 80);
    DBNumEdit19 = campo(p1, "DBNumEdit19", "Outros", "VALOR_OUTROS", 370, 332, 80);
    DBNumEdit17 = campo(p1, "DBNumEdit17", "Base de Cálculo", "BASE_CALCULO", 8, 374, 90);
    DBNumEdit16 = campo(p1, "DBNumEdit16", "Alíquota", "ALIQUOTA", 106, 374, 60);
    DBNumEdit15 = campo(p1, "DBNumEdit15", "Valor do ICMS", "VALOR_ICMS", 174, 374, 90);
    DBNumEdit18 = campo(p1, "DBNumEdit18", "Total Prestação", "VALOR_TOTAL", 272, 374, 100);
    DBEdit_Transportadora = campo(p1, "DBEdit_Transportadora", "Transportadora", "TRANSPORTADORA", 8, 416, 60);
    L_Transportadora = rotulo(p1, "L_Transportadora", "", 72, 434, 220);
    DBEdit_Motorista = campo(p1, "DBEdit_Motorista", "Motorista", "CODIGO_MOTORISTA", 300, 416, 60);
    L_Motorista = rotulo(p1, "L_Motorista", "", 364, 434, 220);
    DBEdit_Viagem = campo(p1, "DBEdit_Viagem", "Viagem", "ID_VIAGEM_TRANSPORTADORA", 590, 416, 70);

    TWinControl* p2 = TabSheet2;
    GroupBox_Mercadoria = Make<TGroupBox>(this, p2, "GroupBox_Mercadoria")
                              .Caption(" Mercadoria Transportada ")
                              .Bounds(4, 4, 796, 66)
                              .Get();
    TWinControl* g = GroupBox_Mercadoria;
    campo(g, "DBEdit_Qtde", "Quantidade", "QTDE_VOLUMES", 8, 16, 70);
    campo(g, "DBEdit_Especie", "Espécie", "ESPECIE", 86, 16, 100)->CharCase = ecUpperCase;
    campo(g, "DBEdit_PesoFatura", "Peso (Kg)", "PESO_FATURA", 194, 16, 90);
    campo(g, "DBEdit_M3", "M³ / L", "M3_LITROS", 292, 16, 70);
    campo(g, "DBEdit_TotalFatura", "Valor da Mercadoria", "TOTAL_FATURA", 370, 16, 110);
    // The two fixed lists: a combo over its codes and texts.
    auto lista = [&](TWinControl* pai, const char* nome, const char* texto, const char* coluna,
                     std::initializer_list<const char*> itens, int x, int y, int w) {
        std::string sql;
        int codigo = 0;
        for (const char* i : itens) {
            sql += std::string(sql.empty() ? "" : " UNION ALL ") + "SELECT " + std::to_string(codigo++) +
                   " CODIGO, '" + i + "' DESCRICAO FROM DUAL";
        }
        db::TQuery* q = Make<db::TQuery>(this, std::string("Q_") + nome).Get();
        q->SetDatabaseName("Data_Base");
        q->SQL().Add(sql + " ORDER BY 1");
        auto* ds = Make<db::TDataSource>(this, std::string("DS_") + nome).Get();
        ds->SetDataSet(q);
        rotulo(pai, std::string("Label_") + nome, texto, x, y, w);
        auto* c = Make<TDBLookupComboBox>(this, pai, std::string("DBLookupComboBox_") + nome).Bounds(x, y + 15, w, 21).Get();
        c->SetListSource(ds);
        c->KeyField = "CODIGO";
        c->ListField = "DESCRICAO";
        c->SetDataSource(DS_Fretes);
        c->SetDataField(coluna);
        return q;
    };
    Q_UnidadeMedida = lista(g, "UnidadeMedida", "Unidade Medida", "UNIDADE_MEDIDA",
                            {"M3", "KG", "TON", "UNIDADE", "LITROS"}, 488, 16, 110);
    campo(p2, "DBEdit_Previsao", "Data Previsão Entrega", "DATA_PREVISAO_ENTREGA", 8, 76, 110);
    campo(p2, "DBEdit_RNTRC", "Nr. RNTRC", "NUMERO_RNTRC", 126, 76, 100);
    campo(p2, "DBEdit_Seguradora", "Seguradora", "SEGURADORA", 234, 76, 180);
    campo(p2, "DBEdit_Apolice", "Nr. Apólice", "NUMERO_APOLICE", 422, 76, 100);
    campo(p2, "DBEdit_Averbacao", "Averbação", "AVERBACAO", 530, 76, 100);
    Q_ResponsavelSeguro = lista(p2, "ResponsavelSeguro", "Responsável Seguro", "RESPONSAVEL_SEGURO",
                                {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente CTe",
                                 "Tomador de Serviços"},
                                638, 76, 150);
    rotulo(p2, "Label_Observacao", "Observações", 8, 118, 100);
    DBMemo1 = Make<TDBMemo>(this, p2, "DBMemo1").Bounds(8, 134, 700, 120).Get();
    DBMemo1->SetDataSource(DS_Fretes);
    DBMemo1->SetDataField("OBSERVACAO");
    B_InsereObservacao = Make<TSpeedButton>(this, p2, "B_InsereObservacao")
                             .Caption("Obs.")
                             .Bounds(712, 134, 80, 24)
                             .Hint("Insere Observação Padrão (F8)")
                             .Get();
    SpeedButton2 = Make<TSpeedButton>(this, p2, "SpeedButton2")
                       .Caption("Conservação")
                       .Bounds(712, 162, 80, 24)
                       .Hint("Condições Especiais de Transpoortes")
                       .Get();
    GroupBox_Consignatario =
        Make<TGroupBox>(this, p2, "GroupBox_Consignatario").Caption("Consignatário").Bounds(4, 310, 796, 66).Get();
    TWinControl* gc = GroupBox_Consignatario;
    DBNumEdit_Consignatario = campo(gc, "DBNumEdit_Consignatario", "Entidade", "ID_ENTIDADE_CONSIGNATARIO", 8, 16, 70);
    L_NomeConsignatario = rotulo(gc, "L_NomeConsignatario", "", 82, 34, 200);
    campo(gc, "DBEdit_EnderecoConsig", "Endereço", "ENDERECO_CONSIGNATARIO", 290, 16, 250);
    campo(gc, "DBEdit_CidadeConsig", "Cidade", "CIDADE_CONSIGNATARIO", 548, 16, 170);
    campo(gc, "DBEdit_UFConsig", "UF", "UF_CONSIGNATARIO", 726, 16, 30);
    DBRadioGroup_TipoViagem =
        Make<TDBRadioGroup>(this, p2, "DBRadioGroup_TipoViagem").Caption("Tipo Viagem").Bounds(8, 262, 180, 40).Get();
    DBRadioGroup_TipoViagem->Items.SetText("Ida\nVolta");
    DBRadioGroup_TipoViagem->Values.SetText("I\nV");
    DBRadioGroup_TipoServico = Make<TDBRadioGroup>(this, p2, "DBRadioGroup_TipoServico")
                                   .Caption("Tipo Serviço")
                                   .Bounds(196, 262, 220, 40)
                                   .Get();
    DBRadioGroup_TipoServico->Items.SetText("Normal\nSubcontratação");
    DBRadioGroup_TipoServico->Values.SetText("0\n1");
    for (TDBRadioGroup* r : {DBRadioGroup_TipoViagem, DBRadioGroup_TipoServico}) {
        r->Columns = 2;
        r->SetDataSource(DS_Fretes);
    }
    DBRadioGroup_TipoViagem->SetDataField("TIPO_VIAGEM");
    DBRadioGroup_TipoServico->SetDataField("TIPO_SERVICO");
    FirstTabField = DBEdit1;

    OnShow = rtl::Bind(this, &Self::FormShow);
    OnKeyDown = rtl::Bind(this, &Self::FormKeyDown);
    DBNumEdit6->OnExit = rtl::Bind(this, &Self::DBNumEdit6Exit);
    DBNumEdit8->OnExit = rtl::Bind(this, &Self::DBNumEdit8Exit);
    DBEdit3->OnExit = rtl::Bind(this, &Self::DBEdit3Exit);
    DBEdit4->OnExit = rtl::Bind(this, &Self::DBEdit4Exit);
    DBEdit8->OnExit = rtl::Bind(this, &Self::DBEdit8Exit);
    DBEdit9->OnExit = rtl::Bind(this, &Self::DBEdit9Exit);
    DBEdit12->OnExit = rtl::Bind(this, &Self::DBEdit12Exit);
    DBEdit22->OnExit = rtl::Bind(this, &Self::DBEdit22Exit);
    DBNumEdit9->OnExit = rtl::Bind(this, &Self::DBNumEdit9Exit);
    DBNumEdit7->OnEnter = rtl::Bind(this, &Self::DBNumEdit7Enter);
    DBNumEdit7->OnExit = rtl::Bind(this, &Self::DBNumEdit7Exit);
    DBNumEdit11->OnEnter = rtl::Bind(this, &Self::DBNumEdit11Enter);
    DBNumEdit16->OnExit = rtl::Bind(this, &Self::DBNumEdit16Exit);
    DedureDBDateTimeEdit1->OnExit = rtl::Bind(this, &Self::DedureDBDateTimeEdit1Exit);
    rtl::TNotifyEvent total = [this](rtl::TObject*) { Calcula_Total(); };
    for (TDBEdit* e : {DBNumEdit11, DBNumEdit12, DBNumEdit13, DBNumEdit14, DBNumEdit19}) e->OnExit = total;
    DBNumEdit17->OnEnter = total;
    DBNumEdit18->OnEnter = total;
    B_InsereObservacao->OnClick = rtl::Bind(this, &Self::B_InsereObservacaoClick);
    SpeedButton2->OnClick = rtl::Bind(this, &Self::SpeedButton2Click);
    DBMemo1->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) {
        if (Key == VK_F3) B_InsereObservacaoClick(DBMemo1);
    };
    DBEdit_Transportadora->OnExit = rtl::Bind(this, &Self::DBEdit_TransportadoraExit);
    DBEdit_Motorista->OnExit = rtl::Bind(this, &Self::DBEdit_MotoristaExit);
    DBNumEdit_Consignatario->OnExit = rtl::Bind(this, &Self::DBNumEdit_ConsignatarioExit);
    CriaNotasTransportadas();
    CriaPesquisas();
    CriaPropriedades();
}

TF_Fretes_CTRC& TF_Fretes_CTRC_Detalhe::Browse() const {
    auto* b = dynamic_cast<TF_Fretes_CTRC*>(Owner());
    if (!b) throw rtl::Exception("Detalhes Fretes sem a tela de fretes.");
    return *b;
}

db::TQuery& TF_Fretes_CTRC_Detalhe::Q() const { return *Browse().Q_Fretes; }

double TF_Fretes_CTRC_Detalhe::Arredonda(double x, int n) {
    return freight_detail::ArredondaPar(x, n == 3 ? 1000.0 : 100.0);
}

void TF_Fretes_CTRC_Detalhe::Foca(const std::string& Campo) {
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* binding = dynamic_cast<vcl::TFieldBinding*>(Components(i));
        auto* controle = dynamic_cast<vcl::TWinControl*>(Components(i));
        if (!binding || !controle || binding->DataField() != Campo) continue;
        for (vcl::TWinControl* p = controle->Parent(); p; p = p->Parent())
            if (auto* aba = dynamic_cast<vcl::TTabSheet*>(p)) PageControl1->SetActivePage(aba);
        FocaControle(controle);
        return;
    }
}

// ---- number ----------------------------------------------------------------------------

double TF_Fretes_CTRC_Detalhe::ProximoNumero() {
    TF_Fretes_CTRC& b = Browse();
    db::TQuery& par = *b.Q_Parametros;
    auto parametro = [&](const char* c) { return par.Active() ? par.FieldByName(c).Value() : rtl::Variant(rtl::Null); };
    Q_NumeroCTRC->Close();
    Q_NumeroCTRC->ParamByName("CODIGO_EMPRESA").SetAsFloat(b.Empresa());
    Q_NumeroCTRC->ParamByName("CONTROLA_CTRC_EMPRESA").SetValue(parametro("CONTROLA_CTRC_EMPRESA"));
    Q_NumeroCTRC->ParamByName("UTILIZA_CTE").SetAsFloat(par.Active() ? Numero(par, "UTILIZA_CTE") : 0);
    Q_NumeroCTRC->ParamByName("IDENTIFICACAO_AMBIENTE_CTE")
        .SetAsFloat(par.Active() ? Numero(par, "IDENTIFICACAO_AMBIENTE_CTE") : 0);
    Q_NumeroCTRC->Open();
    const double numero = Q_NumeroCTRC->IsEmpty() ? 0 : Numero(*Q_NumeroCTRC, "NUMERO");
    return numero != 0 ? numero : 1;
}

void TF_Fretes_CTRC_Detalhe::ConfirmaNumeroProposto(db::TDataSet& DataSet) {
    db::TDataSet& q = DataSet;
    if (q.State() != db::dsInsert || numero_proposto_ == 0 || Numero(q, "NUMERO_CTRC") != numero_proposto_) return;
    // Held until the save commits, so no other workstation stores the same
    // number between this check and the insert.
    U_KORVA::TravaNumeracaoFretes();
    auto outro = freight_detail::Nova({"SELECT 1 FROM KORVA_PEC.FRETE_CTRC",
                                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                                       "   AND NUMERO_CTRC = :NUMERO_CTRC",
                                       "   AND NVL(SERIE, ' ') = NVL(:SERIE, ' ')",
                                       "   AND ID_FRETE_CTRC <> :ID_FRETE_CTRC"});
    for (const char* c : {"CODIGO_EMPRESA", "NUMERO_CTRC", "SERIE", "ID_FRETE_CTRC"})
        outro->ParamByName(c).SetValue(q.FieldByName(c).Value());
    outro->ParamByName("SERIE").DataType = db::ftString;
    outro->Open();
    if (outro->IsEmpty()) return;
    numero_proposto_ = ProximoNumero();
    q.FieldByName("NUMERO_CTRC").SetAsFloat(numero_proposto_);
}

// ---- show ------------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    TF_Fretes_CTRC& b = Browse();
    db::TQuery& q = Q();
    InicForm = true;
    v_old_natureza_carga = Numero(q, "ID_NATUREZA_CARGA");
    v_new_natureza_carga = v_old_natureza_carga;
    destinatario_gravado_ = Numero(q, "ID_ENTIDADE_DESTINATARIO");
    propriedade_destinatario_gravada_ = Numero(q, "ID_PROPRIEDADE_DESTINATARIO");
    consignatario_gravado_ = Numero(q, "ID_ENTIDADE_CONSIGNATARIO");
    L_NomeConsignatario->SetCaption(Texto(q, "NOME_CONSIGNATARIO"));
    // "&Novo" shows the next bill on this same screen: the previous bill's
    // price and descriptions must not price it or give its CFOP the sender's
    // state. A stored bill's exits below fill them again.
    Valor_Frete = 0;
    for (vcl::TLabel* l : {L_NomeRemetente, L_EnderecoRemetente, L_CidadeRemetente, L_UFRemetente, L_CPFRemetente,
                           L_InscricaoRemetente, L_NomeDestinatario, L_CPFDestinatario, L_InscricaoDestinatario,
                           L_CidadeColeta, L_CidadeEntrega, L_CidadePlaca, L_NaturezaCarga, L_ComplementoCidade,
                           L_ValorTonelada, L_Veiculo})
        l->SetCaption(std::string());
    PageControl1->SetActivePage(TabSheet1);
    db::TQuery& par = *b.Q_Parametros;
    const double cte = par.Active() ? Numero(par, "UTILIZA_CTE") : 0;
    const double ambiente = par.Active() ? Numero(par, "IDENTIFICACAO_AMBIENTE_CTE") : 0;
    if (q.State() == db::dsInsert) {
        q.FieldByName("ID_FRETE_CTRC").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_PEC.SQ_FRETE_CTRC"));
        numero_proposto_ = ProximoNumero();
        q.FieldByName("NUMERO_CTRC").SetAsFloat(numero_proposto_);
        if (cte == 1 && ambiente == 1) {
            q.FieldByName("SERIE").SetValue(par.FieldByName("SERIE_CTE").Value());
        } else {
            Q_Parametro_Categoria->Close();
            Q_Parametro_Categoria->ParamByName("codigo_empresa").SetAsFloat(b.Empresa());
            Q_Parametro_Categoria->Open();
            const std::string serie =
                Q_Parametro_Categoria->IsEmpty() ? std::string() : Texto(*Q_Parametro_Categoria, "SERIE");
            q.FieldByName("SERIE").SetValue(serie.empty() ? std::string("U") : serie);
        }
        q.FieldByName("DATA_EMISSAO").SetValue(rtl::Variant(rtl::Date()));
        DBEdit_Placa->EditMask = "lll 9a99";
        q.FieldByName("QUEMPAGA").SetAsFloat(0);
        q.FieldByName("TIPO_PRECO").SetAsFloat(3);
    } else {
        auto roda = [&](const char* coluna, void (TF_Fretes_CTRC_Detalhe::*saida)(rtl::TObject*), rtl::TObject* campo) {
            if (Numero(q, coluna) != 0) (this->*saida)(campo);
        };
        roda("ID_ENTIDADE_REMETENTE", &TF_Fretes_CTRC_Detalhe::DBNumEdit6Exit, DBNumEdit6);
        roda("ID_ENTIDADE_DESTINATARIO", &TF_Fretes_CTRC_Detalhe::DBNumEdit8Exit, DBNumEdit8);
        roda("ID_NATUREZA_CARGA", &TF_Fretes_CTRC_Detalhe::DBNumEdit9Exit, DBNumEdit9);
        roda("ID_CIDADE_PLACA", &TF_Fretes_CTRC_Detalhe::DBEdit8Exit, DBEdit8);
        roda("ID_PRECO_FRETE", &TF_Fretes_CTRC_Detalhe::DBNumEdit7Exit, DBNumEdit7);
        roda("ID_CIDADE_COLETA", &TF_Fretes_CTRC_Detalhe::DBEdit3Exit, DBEdit3);
        roda("ID_CIDADE_ENTREGA", &TF_Fretes_CTRC_Detalhe::DBEdit4Exit, DBEdit4);
        if (Numero(q, "PROPRIEDADE_RURAL_REMETENTE") == 1)
            roda("ID_PROPRIEDADE_REMETENTE", &TF_Fretes_CTRC_Detalhe::DBEdit_PropriedadeRemetenteExit,
                 DBEdit_PropriedadeRemetente);
        if (Numero(q, "PROPRIEDADE_RURAL_DESTINATARIO") == 1)
            roda("ID_PROPRIEDADE_DESTINATARIO", &TF_Fretes_CTRC_Detalhe::DBEdit_PropriedadeDestinatarioExit,
                 DBEdit_PropriedadeDestinatario);
    }
    cb_PropRuralRemetenteClick(cb_PropRuralRemetente);
    cb_PropRuralDestinatarioClick(cb_PropRuralDestinatario);
    for (db::TQuery* l : {Q_UnidadeMedida, Q_ResponsavelSeguro})
        if (!l->Active()) l->Open();
    L_Transportadora->SetCaption(Texto(q, "RAZAO_SOCIAL_TRANSPORTADORA"));
    L_Motorista->SetCaption(Texto(q, "NOME_MOTORISTA"));
    HabilitaBotoesVeiculo(Vazio(q, "CODIGO_VEICULO"));
    const bool liberado = Numero(q, "LIBERADO") == 1;
    for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(TabSheet1), static_cast<vcl::TWinControl*>(TabSheet2),
                                static_cast<vcl::TWinControl*>(GroupBox_Mercadoria),
                                static_cast<vcl::TWinControl*>(PanelButton)})
        c->SetEnabled(!liberado);
    AbreNotas();
    FocaControle(DBEdit1);
}

void TF_Fretes_CTRC_Detalhe::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F8) B_InsereObservacaoClick(this);
}

// ---- field exits -------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::DBNumEdit6Exit(rtl::TObject*) {
    auto e = Entidade(Q().FieldByName("ID_ENTIDADE_REMETENTE").Value());
    L_NomeRemetente->SetCaption(Campo(e, "NOME"));
    L_EnderecoRemetente->SetCaption(Campo(e, "ENDERECO"));
    L_CidadeRemetente->SetCaption(Campo(e, "CIDADE"));
    L_UFRemetente->SetCaption(Campo(e, "UF"));
    L_CPFRemetente->SetCaption(Campo(e, "CPF_CNPJ"));
    L_InscricaoRemetente->SetCaption(Campo(e, "INSCRICAO_ESTADUAL"));
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit8Exit(rtl::TObject*) {
    db::TQuery& q = Q();
    auto e = Entidade(q.FieldByName("ID_ENTIDADE_DESTINATARIO").Value());
    L_NomeDestinatario->SetCaption(Campo(e, "NOME"));
    const double destinatario = Numero(q, "ID_ENTIDADE_DESTINATARIO");
    if (e && (q.State() == db::dsInsert || destinatario != destinatario_gravado_)) {
        CopiaEndereco(q, e, "DESTINATARIO");
        destinatario_gravado_ = destinatario;
    }
    L_CPFDestinatario->SetCaption(Campo(e, "CPF_CNPJ"));
    L_InscricaoDestinatario->SetCaption(Campo(e, "INSCRICAO_ESTADUAL"));
    const bool editavel = Campo(e, "TIPO_ENTIDADE") == "E";
    for (vcl::TDBEdit* c : {DBEdit_EnderecoDest, DBEdit_CidadeDest, DBEdit_UFDest}) c->ReadOnly = !editavel;
}

// The consignee's name, tax number and registration; its address, city
// and state copied when the bill is new or the consignee changed.
void TF_Fretes_CTRC_Detalhe::DBNumEdit_ConsignatarioExit(rtl::TObject*) {
    db::TQuery& q = Q();
    auto e = Entidade(q.FieldByName("ID_ENTIDADE_CONSIGNATARIO").Value());
    L_NomeConsignatario->SetCaption(Campo(e, "NOME"));
    if (q.State() != db::dsInsert && q.State() != db::dsEdit) return;
    const double consignatario = Numero(q, "ID_ENTIDADE_CONSIGNATARIO");
    if (e && (q.State() == db::dsInsert || consignatario != consignatario_gravado_)) {
        CopiaEndereco(q, e, "CONSIGNATARIO");
        consignatario_gravado_ = consignatario;
    }
    q.FieldByName("NOME_CONSIGNATARIO").SetValue(Campo(e, "NOME"));
    q.FieldByName("CPF_CNPJ_CONSIGNATARIO").SetValue(Campo(e, "CPF_CNPJ"));
    q.FieldByName("RG_INSC_CONSIGNATARIO").SetValue(Campo(e, "INSCRICAO_ESTADUAL"));
}

namespace {
void MostraCidade(vcl::TLabel* rotulo, const rtl::Variant& id) {
    if (id.IsNullOrEmpty()) return;
    auto c = U_KORVA::RetornaCampos("KORVA_FIN.CIDADE", "DESCRICAO, UF", "ID_CIDADE", "", id);
    rotulo->SetCaption(c ? Campo(c, "DESCRICAO") + " - " + Campo(c, "UF") : std::string());
}
}  // namespace

void TF_Fretes_CTRC_Detalhe::DBEdit3Exit(rtl::TObject*) {
    MostraCidade(L_CidadeColeta, Q().FieldByName("ID_CIDADE_COLETA").Value());
}
void TF_Fretes_CTRC_Detalhe::DBEdit4Exit(rtl::TObject*) {
    MostraCidade(L_CidadeEntrega, Q().FieldByName("ID_CIDADE_ENTREGA").Value());
}
void TF_Fretes_CTRC_Detalhe::DBEdit8Exit(rtl::TObject*) {
    MostraCidade(L_CidadePlaca, Q().FieldByName("ID_CIDADE_PLACA").Value());
}

void TF_Fretes_CTRC_Detalhe::DBEdit9Exit(rtl::TObject*) {
    const std::string uf = rtl::Trim(Texto(Q(), "UF_PLACA_V"));
    if (uf.empty()) return;
    if (U_KORVA::RetornaCampo("KORVA_MAT.Estado", "Nome", "UF", "", rtl::Variant(uf)).IsNullOrEmpty()) {
        vcl::MessageDlg("Unidade de Federação não localizada! Verifique se foi informada corretamente.",
                        vcl::mtInformation, {vcl::mbOK});
        FocaControle(DBEdit9);
        rtl::Abort();
    }
}

void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool habilita) {
    for (vcl::TDBEdit* c : {DBEdit_Marca, DBEdit_Placa, DBEdit9, DBEdit_Carreta}) {
        c->SetEnabled(habilita);
        c->Color = habilita ? vcl::clWindow : vcl::clBtnFace;
    }
    SpeedButton3->SetEnabled(habilita);  // the plate state's lookup goes with its field
}

void TF_Fretes_CTRC_Detalhe::DBEdit12Exit(rtl::TObject*) {
    db::TQuery& q = Q();
    if (rtl::Trim(DBEdit12->Text()).empty()) {
        HabilitaBotoesVeiculo(true);
        return;
    }
    auto d = freight_detail::Nova(
        {"SELECT /*PRG # 4233*/ substr(korva_fro.descricao_equipamento(:codigo),1,30) Descricao FROM Dual"});
    d->ParamByName("codigo").SetValue(q.FieldByName("CODIGO_VEICULO").Value());
    d->Open();
    if (d->FieldByName("DESCRICAO").IsNull()) {
        vcl::MessageDlg("O veículo informado não existe cadastrado no módulo patrimonial!", vcl::mtError,
                        {vcl::mbOK});
        FocaControle(DBEdit12);
        // Without a vehicle to take them from, the clerk types them.
        HabilitaBotoesVeiculo(true);
        return;
    }
    L_Veiculo->SetCaption(Texto(*d, "DESCRICAO"));
    // The bill's joined description follows the vehicle chosen, as the
    // carrier's and the driver's names do.
    if (q.State() == db::dsInsert || q.State() == db::dsEdit)
        q.FieldByName("DESCRICAO_VEICULO").SetValue(d->FieldByName("DESCRICAO").Value());
    FocaControle(DBEdit8);
    auto v = freight_detail::Nova({"SELECT SUBSTR(M.DESCRICAO, 1, 15) MARCA, E.NUMERO_PLACA, E.UF_PLACA, E.PLACA_CARRETA",
                                   "  FROM KORVA_FRO.EQUIPAMENTO E, KORVA_FRO.MARCA M",
                                   " WHERE E.CODIGO_EQUIPAMENTO = :codigo", "   AND M.CODIGO_MARCA(+) = E.CODIGO_MARCA"});
    v->ParamByName("codigo").SetValue(q.FieldByName("CODIGO_VEICULO").Value());
    v->Open();
    if (!v->IsEmpty()) {
        q.FieldByName("MARCA_VEICULO").SetValue(v->FieldByName("MARCA").Value());
        q.FieldByName("PLACA").SetValue(v->FieldByName("NUMERO_PLACA").Value());
        q.FieldByName("UF_PLACA_V").SetValue(v->FieldByName("UF_PLACA").Value());
        q.FieldByName("PLACA_CARRETA").SetValue(v->FieldByName("PLACA_CARRETA").Value());
    }
    HabilitaBotoesVeiculo(false);
}

void TF_Fretes_CTRC_Detalhe::DBEdit22Exit(rtl::TObject*) {
    auto r = freight_detail::Nova({"SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA t",
                                   " WHERE t.codigo_situacao_tributaria = :codigo AND t.codigo_tipo_reducao <> 0"});
    r->ParamByName("codigo").SetValue(Q().FieldByName("SITUACAO_TRIBUTACAO_ICMS").Value());
    r->Open();
    const bool reducao = !r->IsEmpty();
    DBNumEdit21->SetEnabled(reducao);
    DBNumEdit21->Color = reducao ? vcl::clWindow : vcl::clBtnFace;
}

void TF_Fretes_CTRC_Detalhe::DedureDBDateTimeEdit1Exit(rtl::TObject*) {
    db::TQuery& q = Q();
    if (Vazio(q, "DATA_RETORNO")) q.FieldByName("DATA_RETORNO").SetValue(q.FieldByName("DATA_EMISSAO").Value());
}

// ---- cargo nature and CFOP ---------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::DBNumEdit9Exit(rtl::TObject*) {
    db::TQuery& q = Q();
    v_new_natureza_carga = Numero(q, "ID_NATUREZA_CARGA");
    if (Vazio(q, "ID_NATUREZA_CARGA")) {
        vcl::MessageDlg("A Natureza da Carga é de preenchimento Obrigatório!", vcl::mtInformation, {vcl::mbOK});
        FocaControle(DBNumEdit9);
        return;
    }
    L_NaturezaCarga->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo(
        "KORVA_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", "", q.FieldByName("ID_NATUREZA_CARGA").Value())));
    if (v_new_natureza_carga != v_old_natureza_carga)
        Frete_Natureza_Operacao(int(Numero(q, "QUEMPAGA")), L_UFRemetente->Caption(), Texto(q, "UF_DESTINATARIO"));
}

void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int QuemPaga, const std::string& UF_Remetente,
                                                      const std::string& UF_Destinatario) {
    auto semUF = [](const std::string& uf) {
        const std::string t = rtl::Trim(uf);
        return t.empty() || t == "-";
    };
    if (semUF(UF_Remetente)) {
        vcl::MessageDlg("U.F. do Remetente inexistente ou não Informado!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    if (semUF(UF_Destinatario)) {
        vcl::MessageDlg("U.F. do Destinatário inexistente ou não Informado!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    if (QuemPaga < 0 || QuemPaga > 3) {
        vcl::MessageDlg("Tipo de Frete(Pago/A Pagar) não Informado!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    Q_NaturezaOperacaoFrete->Close();
    Q_NaturezaOperacaoFrete->ParamByName("uf_remetente").SetAsString(rtl::Trim(UF_Remetente));
    Q_NaturezaOperacaoFrete->ParamByName("uf_destinatario").SetAsString(rtl::Trim(UF_Destinatario));
    Q_NaturezaOperacaoFrete->Open();
    if (!Q_NaturezaOperacaoFrete->IsEmpty())
        Q().FieldByName("CODIGO_NATUREZA_OPERACAO")
            .SetValue(Q_NaturezaOperacaoFrete->FieldByName("CODIGO_NATUREZA_OPERACAO").Value());
}

// ---- freight values ------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::DBNumEdit7Enter(rtl::TObject*) { v_old_id_preco_frete = Numero(Q(), "ID_PRECO_FRETE"); }

void TF_Fretes_CTRC_Detalhe::DBNumEdit7Exit(rtl::TObject*) {
    db::TQuery& q = Q();
    struct Fim {
        bool& inic;
        ~Fim() { inic = false; }
    } fim{InicForm};
    const double preco = Numero(q, "ID_PRECO_FRETE");
    if (preco == 0) {
        Valor_Frete = 0;
        return;
    }
    const double empresa = Browse().Empresa();
    Q_PrecoFrete->Close();
    Q_PrecoFrete->ParamByName("ID_PRECO_FRETE").SetAsFloat(preco);
    Q_PrecoFrete->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_PrecoFrete->Open();
    if (Q_PrecoFrete->IsEmpty()) {
        vcl::MessageDlg("Código preço frete inválido", vcl::mtError, {vcl::mbOK});
        FocaControle(DBNumEdit7);
        q.FieldByName("ID_PRECO_FRETE").Clear();
        return;
    }
    Valor_Frete = Numero(*Q_PrecoFrete, "VALOR_FRETE");
    L_ComplementoCidade->SetCaption(rtl::VarToStr(
        U_KORVA::RetornaCampo("KORVA_PEC.PRECO_FRETE", "COMPLEMENTO_CIDADE", "ID_PRECO_FRETE",
                              "CODIGO_EMPRESA = " + rtl::FloatToStr(empresa), rtl::Variant(preco))));
    const double tipo = rtl::StrToFloatDef(rtl::Trim(Texto(*Q_PrecoFrete, "TIPO_FRETE")), 0);
    if (tipo >= 1 && tipo <= 3) q.FieldByName("TIPO_PRECO").SetAsFloat(tipo);
    if (!InicForm && preco != v_old_id_preco_frete)
        q.FieldByName("VALOR_PEDAGIO").SetAsFloat(Numero(*Q_PrecoFrete, "VALOR_PEDAGIO"));
    L_ValorTonelada->SetCaption(rtl::FormatFloat("###,##0.00", Valor_Frete));
    FocaControle(DBNumEdit11);
    DBNumEdit11Enter(DBNumEdit11);
    Calcula_Total();
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit11Enter(rtl::TObject*) {
    db::TQuery& q = Q();
    const double peso = Numero(q, "PESO_FRETE");
    if (Valor_Frete > 0 && peso > 0)
        q.FieldByName("VALOR_SUBTOTAL").SetAsFloat(Arredonda(Arredonda(peso / 1000 * Valor_Frete, 3), 2));
}

void TF_Fretes_CTRC_Detalhe::Calcula_Total() {
    db::TQuery& q = Q();
    const double soma = Numero(q, "VALOR_SEC_CAT") + Numero(q, "VALOR_SUBTOTAL") + Numero(q, "VALOR_DESPESAS") +
                        Numero(q, "VALOR_PEDAGIO") + Numero(q, "VALOR_OUTROS");
    q.FieldByName("BASE_CALCULO").SetAsFloat(soma);
    // The ICMS follows the base and the rate whatever changed after it: the
    // bill carries ICMS = base x rate, none once the rate is 0 or emptied.
    CalculaIcms();
    db::TQuery& par = *Browse().Q_Parametros;
    const bool tomador = par.Active() && Numero(par, "ICMS_PAGO_TOMADOR") != 0;
    q.FieldByName("VALOR_TOTAL").SetAsFloat(tomador ? soma + Numero(q, "VALOR_ICMS") : soma);
}

void TF_Fretes_CTRC_Detalhe::DBNumEdit16Exit(rtl::TObject*) {
    auto vazio = [](const std::string& t) {
        const std::string s = rtl::Trim(t);
        return s.empty() || s == "0,00";
    };
    if (vazio(DBNumEdit17->Text()) || vazio(DBNumEdit16->Text())) return;
    CalculaIcms();
}

void TF_Fretes_CTRC_Detalhe::CalculaIcms() {
    db::TQuery& q = Q();
    // Base x rate on the decimal, at the cent as the column keeps it: an
    // exact half cent goes up, whatever the binary product would give.
    const oraemu::Decimal icms =
        U_Geral::Percentual(U_Geral::Exato(Numero(q, "BASE_CALCULO")), U_Geral::Exato(Numero(q, "ALIQUOTA")));
    q.FieldByName("VALOR_ICMS").SetAsFloat(icms.Round(2).ToDouble());
}

// ---- observation ---------------------------------------------------------------------------

namespace {
void AcrescentaLinha(db::TDataSet& q, const std::string& linha) {
    const std::string atual = Texto(q, "OBSERVACAO");
    q.FieldByName("OBSERVACAO").SetValue(atual.empty() ? linha : atual + "\r\n" + linha);
}
}  // namespace

void TF_Fretes_CTRC_Detalhe::B_InsereObservacaoClick(rtl::TObject*) {
    db::TQuery& q = Q();
    if (rtl::Length(Texto(q, "OBSERVACAO")) > 92) {
        vcl::MessageDlg("Não há espaço suficiente para colar a Observação padrão!!!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    db::TQuery& par = *Browse().Q_Parametros;
    AcrescentaLinha(q, par.Active() ? Texto(par, "OBSERVACAO_CTRC") : std::string());
}

void TF_Fretes_CTRC_Detalhe::SpeedButton2Click(rtl::TObject*) {
    db::TQuery& q = Q();
    Q_ProdutosTransportados->Close();
    Q_ProdutosTransportados->ParamByName("NOTA_SAIDA").SetAsFloat(Numero(q, "NOTA_SAIDA_TRANSPORTADA"));
    Q_ProdutosTransportados->ParamByName("CODIGO_EMPRESA").SetAsFloat(Numero(q, "CODIGO_EMPRESA"));
    Q_ProdutosTransportados->ParamByName("SERIE").SetValue(q.FieldByName("SERIE_NF_TRANSPORTADA").Value());
    Q_ProdutosTransportados->Open();
    std::string texto;
    if (!Q_ProdutosTransportados->IsEmpty() && Numero(q, "NOTA_PROPRIA") == 1) {
        const std::string tipo = Texto(*Q_ProdutosTransportados, "DESCRICAO");
        if (tipo == "CONGELADO") texto = kCongelado;
        else if (tipo == "RESFRIADO") texto = kResfriado;
    }
    AcrescentaLinha(q, texto);
}
