// The order header record: the statements that write it, the defaults of
// a new order, and the invoice number reserved for an order.
#include <memory>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

// A statement of its own on the module's database, freed when it leaves.
std::unique_ptr<db::TQuery> Comando(std::initializer_list<const char*> linhas) {
    // The null owner leaves the unique_ptr as the only holder, so the statement is freed on each
    // way out, including an exception from Open or ExecSQL. Each string becomes a line of its own
    // in the SQL text, so words at the end of one string and the start of the next stay apart.
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

}  // namespace

// Fills the three statements that UPD_MainTable uses to write header rows. The lines are appended,
// so the lists must be empty beforehand: a second call would double each statement's text.
// Parameters carry the names of the header's fields, so a renamed field must be renamed here too.
void TF_DigitacaoPedido::CriaUpdMainTable() {
    // Null discounts and freight are stored as 0 and a null PEDIDO_CLIENTE as 'S/N'. MERCADO,
    // SITUACAO, FECHADO and DISTRIBUICAO_REDE have no such fallback here, so the insert relies on
    // the values NovoPedido put in the row.
    for (const char* l : {
             "insert /*PRG# 0263*/ into KORVA_VEN.PEDIDO",
             "  (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO,",
             "   CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE,",
             "   DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, DESCONTO_ESPECIAL,",
             "   PEDIDO_CLIENTE, USUARIO_DIGITACAO, FORMA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, MERCADO,",
             "   ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA, TIPO_FRETE,",
             "   SEQUENCIAL_LOCAL_ENTREGA, ID_SECAO_COMERCIAL, PEDIDO_PLATAFORMA, ID_EQUIPE_VENDA, VALOR_FRETE,",
             "   SITUACAO_SINTEGRA, SEQUENCIAL_PORTO, CODIGO_CLIENTE_REMESSA, ORIGEM, CONDICAO_DESCONTO_VALOR,",
             "   CONDICAO_DESCONTO_ACRESCER, DATA_EMBARQUE, NUMERO_RESERVADO_NOTA, NOTA_DEVOLUCAO, OBS_CONT,",
             "   SERIE_RESERVADO_NOTA, QUANTIDADE_PREVISTA, FECHADO, DISTRIBUICAO_REDE, CODIGO_MODALIDADE_FRETE,",
             "   COBRAR_FRETE_VENDA, REENTREGA, SITUACAO_SEFAZ_REMESSA, DISTRIBUIR_PEDIDO_FILHO)",
             "values",
             "  (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO,",
             "   :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE,",
             "   :DATA_CHEGADA, DECODE(:DESCONTO_PROMOCIONAL,NULL,0,:DESCONTO_PROMOCIONAL),",
             "   DECODE(:DESCONTO_CONCEDIDO,NULL,0,:DESCONTO_CONCEDIDO),",
             "   DECODE(:DESCONTO_DUPLICATA,NULL,0,:DESCONTO_DUPLICATA),",
             "   DECODE(:DESCONTO_ESPECIAL,NULL,0,:DESCONTO_ESPECIAL),",
             "   DECODE(:PEDIDO_CLIENTE,NULL,'S/N',:PEDIDO_CLIENTE), :USUARIO_DIGITACAO, :FORMA_PEDIDO,",
             "   :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO, :SEQUENCIAL_REGIAO_VENDA,",
             "   :DATA_CANCELAMENTO, :DATA_ENTREGA, :TIPO_FRETE, :SEQUENCIAL_LOCAL_ENTREGA, :ID_SECAO_COMERCIAL,",
             "   :PEDIDO_PLATAFORMA, :ID_EQUIPE_VENDA, NVL(:VALOR_FRETE,0), :SITUACAO_SINTEGRA, :SEQUENCIAL_PORTO,",
             "   :CODIGO_CLIENTE_REMESSA, :ORIGEM, :CONDICAO_DESCONTO_VALOR, :CONDICAO_DESCONTO_ACRESCER,",
             "   :DATA_EMBARQUE, :NUMERO_RESERVADO_NOTA, :NOTA_DEVOLUCAO, :OBS_CONT, :SERIE_RESERVADO_NOTA,",
             "   :QUANTIDADE_PREVISTA, :FECHADO, :DISTRIBUICAO_REDE, :CODIGO_MODALIDADE_FRETE, :COBRAR_FRETE_VENDA,",
             "   NVL(:REENTREGA,0), :SITUACAO_SEFAZ_REMESSA, :DISTRIBUIR_PEDIDO_FILHO)",
         })
        UPD_MainTable->InsertSQL().Add(l);
    // SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, ORIGEM and FECHADO are written
    // by the insert but are absent from this list, so editing them in the header row does not
    // reach the table through this statement. The OLD_ parameter takes the key as it was before
    // the edit, which finds the stored row.
    for (const char* l : {
             "update /*PRG# 0263*/ KORVA_VEN.PEDIDO",
             "set",
             "  DATA_EMISSAO = :DATA_EMISSAO,",
             "  SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,",
             "  CODIGO_CLIENTE = :CODIGO_CLIENTE,",
             "  SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,",
             "  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,",
             "  CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,",
             "  COMISSAO = DECODE(:COMISSAO,NULL,0,:COMISSAO),",
             "  DATA_CHEGADA = :DATA_CHEGADA,",
             "  SEQUENCIAL_COTA = :SEQUENCIAL_COTA,",
             "  SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO,",
             "  DESCONTO_PROMOCIONAL = DECODE(:DESCONTO_PROMOCIONAL,NULL,0,:DESCONTO_PROMOCIONAL),",
             "  DESCONTO_CONCEDIDO = DECODE(:DESCONTO_CONCEDIDO,NULL,0,:DESCONTO_CONCEDIDO),",
             "  DESCONTO_DUPLICATA = DECODE(:DESCONTO_DUPLICATA,NULL,0,:DESCONTO_DUPLICATA),",
             "  DESCONTO_ESPECIAL = DECODE(:DESCONTO_ESPECIAL,NULL,0,:DESCONTO_ESPECIAL),",
             "  PEDIDO_CLIENTE = DECODE(:PEDIDO_CLIENTE,NULL,'S/N',:PEDIDO_CLIENTE),",
             "  PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO,",
             "  MERCADO = DECODE(:MERCADO,NULL,'I',:MERCADO),",
             "  VALOR_FRETE = :VALOR_FRETE,",
             "  CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,",
             "  CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA,",
             "  USUARIO_DIGITACAO = :USUARIO_DIGITACAO,",
             "  FORMA_PEDIDO = :FORMA_PEDIDO,",
             "  ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,",
             "  SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,",
             "  DATA_CANCELAMENTO = :DATA_CANCELAMENTO,",
             "  DATA_ENTREGA = :DATA_ENTREGA,",
             "  TIPO_FRETE = :TIPO_FRETE,",
             "  SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,",
             "  ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,",
             "  ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO,",
             "  PEDIDO_PLATAFORMA = DECODE(:PEDIDO_PLATAFORMA,NULL,0,:PEDIDO_PLATAFORMA),",
             "  ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA,",
             "  SITUACAO_SINTEGRA = :SITUACAO_SINTEGRA,",
             "  SEQUENCIAL_PORTO = :SEQUENCIAL_PORTO,",
             "  CODIGO_CLIENTE_REMESSA = :CODIGO_CLIENTE_REMESSA,",
             "  CONDICAO_DESCONTO_VALOR = :CONDICAO_DESCONTO_VALOR,",
             "  CONDICAO_DESCONTO_ACRESCER = :CONDICAO_DESCONTO_ACRESCER,",
             "  DATA_EMBARQUE = :DATA_EMBARQUE,",
             "  SERIE_RESERVADO_NOTA = :SERIE_RESERVADO_NOTA,",
             "  NOTA_DEVOLUCAO = :NOTA_DEVOLUCAO,",
             "  OBS_CONT = :OBS_CONT,",
             "  NUMERO_RESERVADO_NOTA = :NUMERO_RESERVADO_NOTA,",
             "  QUANTIDADE_PREVISTA = :QUANTIDADE_PREVISTA,",
             "  DISTRIBUICAO_REDE = :DISTRIBUICAO_REDE,",
             "  CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE,",
             "  COBRAR_FRETE_VENDA = :COBRAR_FRETE_VENDA,",
             "  REENTREGA = NVL(:REENTREGA,0),",
             "  SITUACAO_SEFAZ_REMESSA = :SITUACAO_SEFAZ_REMESSA,",
             "  DISTRIBUIR_PEDIDO_FILHO = :DISTRIBUIR_PEDIDO_FILHO",
             "where SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO ",
         })
        UPD_MainTable->ModifySQL().Add(l);
    // Matches on the key alone. The order's row in inutilizacao_nfe is removed separately, by
    // MainTableBeforeDelete.
    for (const char* l : {"delete /*PRG# 0263*/ from KORVA_VEN.PEDIDO", "where", "SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"})
        UPD_MainTable->DeleteSQL().Add(l);
}

// The defaults of a new order header, in the order the order detail
// relies on.
void TF_DigitacaoPedido::MainTableAfterInsert(db::TDataSet& DataSet) {
    // A default that cannot be given fails the insert: no row is left.
    try {
        // All the work is in NovoPedido, so one handler covers the sequence, the lookups, the
        // conversions and the closing checks.
        NovoPedido(DataSet);
    } catch (...) {
        // The state is tested first because Cancel should drop only a row still being inserted. It
        // undoes the data set row, not statements NovoPedido has already executed.
        if (DataSet.State() == db::dsInsert) DataSet.Cancel();
        // Rethrown so that whoever started the insert learns that no new order is open.
        throw;
    }
}

// Resets what is kept from the previous order, draws the order's number, then fills the row field
// by field. Values are only placed in the data set; the order itself reaches the table when the
// row is posted and applied. Any exception here ends in MainTableAfterInsert, which cancels the
// row.
void TF_DigitacaoPedido::NovoPedido(db::TDataSet& DataSet) {
    // A new order starts in the national currency: the detail's item prices
    // must not keep the index of the order edited before.
    U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido = 0;
    Log.clear();

    // Each company may name its own sequence in parametros; the name is read for the company
    // selected now, the same one stored in CODIGO_EMPRESA below.
    auto seq = Comando({" select /*PRG# 0263*/ sq_pedido from korva_ven.parametros ",
                        "  where codigo_empresa = :codigo_empresa "});
    seq->ParamByName("codigo_empresa").SetAsFloat(EmpresaSelecionada());
    seq->Open();
    // A company without a row, a null name and a name of blanks all end as an empty string, and so
    // take the common sequence on the next line.
    std::string sequencia = seq->IsEmpty() ? "" : rtl::Trim(seq->Fields(0).AsString());
    if (sequencia.empty()) sequencia = "Korva_Ven.SQ_Pedido";

    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;

    // Drawn once and kept, because the same value becomes the key, the visible order number and
    // the link in ocorrencia_pedido.
    const double pedido = U_KORVA::RetornaSequencia(sequencia);
    DataSet.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    DataSet.FieldByName("CODIGO_EMPRESA").SetAsFloat(EmpresaSelecionada());
    DataSet.FieldByName("USUARIO_DIGITACAO").SetAsString(U_KORVA::RetornaUsuario());
    // A region that is no number raises the conversion error: the insert fails.
    DataSet.FieldByName("SEQUENCIAL_REGIAO_VENDA").SetAsInteger(rtl::StrToInt(RegVenda()));

    if (vFiltro_digitacao_pedido == "E") {
        // The team is filled in only under filter "E", and both an empty code and "0" count as no
        // team, leaving the three team fields untouched.
        const std::string equipe = EqpVenda();
        if (!equipe.empty() && equipe != "0") {
            DataSet.FieldByName("CODIGO_EQUIPE_VENDA").SetAsString(equipe);
            const rtl::Variant id =
                U_KORVA::RetornaCampo("KORVA_VEN.EQUIPE_VENDA", "ID_EQUIPE_VENDA", "CODIGO_EQUIPE_VENDA", "", equipe);
            // An unknown team answers null, which is no number: the
            // conversion error fails the insert.
            DataSet.FieldByName("ID_EQUIPE_VENDA").SetAsFloat(id.AsFloat());
            // The description is taken from the form's label, not from the lookup, so the label
            // must already show the team that EqpVenda returns.
            DataSet.FieldByName("DESCRICAO_EQUIPE_VENDA").SetAsString(lblEqpVenda->Caption());
        }
    }

    // The same letter the update statement falls back to when MERCADO is null.
    DataSet.FieldByName("MERCADO").SetAsString("I");
    DataSet.FieldByName("SITUACAO").SetAsString("A");
    // The server's clock is read once, so the arrival date and the creation text cannot fall on
    // different days around midnight.
    const rtl::TDateTime agora = U_KORVA::RetornaDataServidor();
    const rtl::TDateTime hoje = rtl::DateOf(agora);
    DataSet.FieldByName("DATA_CHEGADA").SetAsDateTime(hoje);
    // In this format mm is the month and nn the minutes. CRIACAO keeps the time of day, which
    // DATA_CHEGADA drops.
    DataSet.FieldByName("CRIACAO").SetAsString(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", agora));
    // An order typed for a later period starts on that period's first day.
    const rtl::TDateTime inicio = rtl::DateOf(Data->Date());
    // The later of the two dates wins. With today 10 March, a period starting 1 March gives 10
    // March, and one starting 1 April gives 1 April.
    DataSet.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje >= inicio ? hoje : inicio);
    // The two percentages, like CRIACAO, REGIAO_VENDA, SITUACAO_PED and DESCRICAO_CARTAO_SITUACAO,
    // appear in none of the statements built by CriaUpdMainTable; they only fill the row in
    // memory.
    DataSet.FieldByName("PERCENTUAL_FATURAMENTO").SetAsString("0");
    DataSet.FieldByName("PERCENTUAL_RECEBIMENTO").SetAsString("0");
    DataSet.FieldByName("NUMERO_PEDIDO").SetAsString(rtl::FloatToStr(pedido));
    DataSet.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(0);
    DataSet.FieldByName("REGIAO_VENDA").SetAsString(lbRegiaoVenda->Caption());
    DataSet.FieldByName("TIPO_FRETE").SetAsString("C");
    // DESCONTO_CONCEDIDO is not in this list and stays null here; the insert statement turns it
    // into 0.
    for (const char* c : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
                          "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO"})
        DataSet.FieldByName(c).SetAsInteger(0);
    DataSet.FieldByName("SITUACAO_PED").SetAsString("Incompleto");
    // Reading a field needs an open query with a row. Without one the freight mode stays null, and
    // the insert writes it as null.
    if (Q_Empresa->Active() && !Q_Empresa->IsEmpty())
        DataSet.FieldByName("CODIGO_MODALIDADE_FRETE").SetValue(Q_Empresa->FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    DataSet.FieldByName("COBRAR_FRETE_VENDA").SetAsInteger(0);
    DataSet.FieldByName("REENTREGA").SetAsInteger(0);
    DataSet.FieldByName("DESCRICAO_CARTAO_SITUACAO").SetAsString("Aguardando geração do link.");
    // Both conditions are needed: origin "BO" with a client code of 0 leaves the client for the
    // user to fill in.
    if (origem == "BO" && CODIGO_CLIENTE_REFATURAMENTO > 0)
        DataSet.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(CODIGO_CLIENTE_REFATURAMENTO);
    marcaOrigemRefaturamento(DataSet);

    // The numbering control keeps its row even when the order is abandoned.
    if (v_controla_numeracao_pedido == 1) {
        const double ocorrencia = U_KORVA::RetornaSequencia("KORVA_VEN.SQ_OCORRENCIA_PEDIDO");
        // Runs at once, before the order header is posted, so this row can exist for an order
        // number that has no row in PEDIDO yet. Both dates come from the database clock through
        // SysDate.
        auto ins = Comando({
            "INSERT /*PRG# 0263*/ INTO korva_ven.ocorrencia_pedido  ",
            "  (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao, status_pedido,",
            "   usuario_ult_alt_pedido, status_faturamento, data_pedido)",
            "VALUES (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, SysDate, 0,",
            "   :usuario_ult_alt_pedido, 0, SysDate)",
        });
        ins->ParamByName("id_ocorrencia_pedido").SetAsFloat(ocorrencia);
        ins->ParamByName("sequencial_pedido").SetAsFloat(pedido);
        ins->ParamByName("codigo_empresa").SetAsFloat(EmpresaSelecionada());
        ins->ParamByName("usuario_ult_alt_pedido").SetAsString(U_KORVA::RetornaUsuario());
        ins->ExecSQL();
    }

    // These run last, when the defaults are in place; an exception from either still cancels the
    // new row.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

// Deleting an order frees its reserved invoice number.
void TF_DigitacaoPedido::MainTableBeforeDelete(db::TDataSet& DataSet) {
    // Done before the delete because the key is read from the current row. An order without a
    // reservation matches nothing, and the statement simply removes no rows.
    auto del = Comando({" delete from korva_mat.inutilizacao_nfe ", "       where sequencial_pedido = :sequencial_pedido "});
    del->ParamByName("sequencial_pedido").SetAsFloat(DataSet.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    del->ExecSQL();
}

// The order's reserved invoice number as a one-number voiding row; runs
// inside the save's transaction, so a refused save takes it back.
void TF_DigitacaoPedido::geraRegistroNumeroReservado() {
    const double pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    // The old reservation goes first, so saving again replaces it: changing 57 to 58 leaves only
    // 58.
    auto del = Comando({" delete from korva_mat.inutilizacao_nfe ", "       where sequencial_pedido = :sequencial_pedido "});
    del->ParamByName("sequencial_pedido").SetAsFloat(pedido);
    del->ExecSQL();

    const db::TField& numero = MainTable->FieldByName("NUMERO_RESERVADO_NOTA");
    // Null and 0 both mean no reservation. Returning after the delete is what lets a cleared
    // number release the earlier one.
    if (numero.IsNull() || numero.AsFloat() == 0) return;

    // Looks for the same series and number held under another order; the order's own row was
    // deleted above and is excluded by key as well.
    auto conflito = Comando({"select t.motivo existe", "  from korva_mat.inutilizacao_nfe t",
                             " where t.serie   = :serie_reservada", "   and t.numero_inicial  = :numero_reservado",
                             "   and t.sequencial_pedido <> :sequencial_pedido"});
    conflito->ParamByName("serie_reservada").SetAsString(MainTable->FieldByName("SERIE_RESERVADO_NOTA").AsString());
    conflito->ParamByName("numero_reservado").SetAsFloat(numero.AsFloat());
    conflito->ParamByName("sequencial_pedido").SetAsFloat(pedido);
    conflito->Open();
    // "0" stands for no conflict; otherwise the text is the motivo of the row found. If order 1234
    // holds the number, the user sees "Numeração Reservada para o Pedido 1234" inside the warning.
    const std::string existe = conflito->IsEmpty() ? "0" : conflito->FieldByName("existe").AsString();
    if (existe != "0") {
        vcl::MessageDlg("Numeração de Nota Fiscal Reservada não permitida! " + existe + "! Verifique!", vcl::mtWarning,
                        {vcl::mbOK}, 0);
        // Abort raises the silent exception, so the save stops with no second message, and the
        // rollback also restores the reservation deleted at the start.
        rtl::Abort();
    }

    // One :numero parameter fills both ends of the range, so reserving 57 stores 57 to 57.
    auto ins = Comando({
        "INSERT INTO korva_mat.inutilizacao_nfe(",
        "  id_inutilizacao_nfe, serie, numero_inicial, numero_final, motivo, usuario_criacao, data_criacao,",
        "  codigo_empresa, sequencial_pedido)",
        "VALUES (korva_mat.sq_inutilizacao_nfe.nextval, :serie, :numero, :numero, :motivo, USER, SYSDATE,",
        "  :codigo_empresa, :sequencial_pedido)",
    });
    ins->ParamByName("serie").SetAsString(MainTable->FieldByName("SERIE_RESERVADO_NOTA").AsString());
    ins->ParamByName("numero").SetAsFloat(numero.AsFloat());
    // This text is what another order's save shows when it asks for the same number, so it must
    // name the order.
    ins->ParamByName("motivo").SetAsString("Numeração Reservada para o Pedido " + rtl::FloatToStr(pedido));
    // Taken from the order row rather than the selected company, so the reservation follows the
    // order's own company.
    ins->ParamByName("codigo_empresa").SetAsFloat(MainTable->FieldByName("CODIGO_EMPRESA").AsFloat());
    ins->ParamByName("sequencial_pedido").SetAsFloat(pedido);
    ins->ExecSQL();
}
