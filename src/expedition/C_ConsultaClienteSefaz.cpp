#include "expedition/C_ConsultaClienteSefaz.h"

#include <memory>

#include "expedition/U_ExpedicaoLogin.h"
#include "expedition/U_SEFAZ.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using foundation_detail::Consulta;
using vcl::Make;

namespace {

const char* const kSeparador = "+--------+-------------------------------+-----------------+------------+";

// One order and customer to check.
struct TPedidoConsulta {
    double Pedido = 0;
    int Tipo = 1;  // 1 the order's customer, 2 its remittance customer
    double Empresa = 0, Cliente = 0;
    std::string Cgc, Uf, Fantasia, TipoPessoa;
};

std::string Numero(double v) { return rtl::FormatFloat("0", v); }

// The orders a check covers: billing bills the loading list with the lists
// whose master it is, the expedition ships the list alone.
std::string PedidosDoRomaneio(bool faturamento) {
    if (!faturamento) return "P.SEQUENCIAL_ROMANEIO = :ROMANEIO";
    return "(P.SEQUENCIAL_ROMANEIO = :ROMANEIO OR P.SEQUENCIAL_ROMANEIO IN"
           " (SELECT RM.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO RM WHERE RM.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO))";
}

}  // namespace

TF_ConsultaClienteSefaz::TF_ConsultaClienteSefaz(rtl::TComponent* AOwner, TModo Modo)
    : TF_Single_Form5(AOwner), modo_(Modo) {
    using namespace vcl;
    SetCaption("Consulta Cliente Sefaz");
    Position = poScreenCenter;
    ClientWidth = 640;
    ClientHeight = 420;
    lblConsultandoRomaneio = Make<TLabel>(this, this, "lblConsultandoRomaneio")
                                 .Caption("Consultando Romaneio...").Bounds(8, 44, 620, 16).FontColor(clNavy);
    barraProgressoConsulta = Make<TProgressBar>(this, this, "barraProgressoConsulta").Bounds(8, 64, 624, 18);
    redtResultado = Make<TRichEdit>(this, this, "redtResultado").Bounds(8, 88, 624, 324).FontName("Lucida Console");
    redtResultado->ReadOnly = true;
    redtResultado->ScrollBars = ssVertical;
    redtResultado->WordWrap = false;

    OnCreate = rtl::Bind(this, &TF_ConsultaClienteSefaz::FormCreate);
    OnShow = rtl::Bind(this, &TF_ConsultaClienteSefaz::FormShow);
    OnActivate = rtl::Bind(this, &TF_ConsultaClienteSefaz::FormActivate);
    OnDestroy = rtl::Bind(this, &TF_ConsultaClienteSefaz::FormDestroy);
}

void TF_ConsultaClienteSefaz::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    vcl::CreateForm<TF_SEFAZ>(nullptr, F_SEFAZ);
}

void TF_ConsultaClienteSefaz::FormDestroy(rtl::TObject* Sender) {
    TF_Single_Form5::FormDestroy(Sender);
    delete F_SEFAZ;
    F_SEFAZ = nullptr;
}

void TF_ConsultaClienteSefaz::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    LimpaResultado();
}

void TF_ConsultaClienteSefaz::FormActivate(rtl::TObject*) { executaConsultaSefaz(); }

void TF_ConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    if (ExisteConsultaSefazRomaneio(romaneio)) {
        ShowModal();
    } else {
        bloqueado = false;
        qtdeNaoConsultado = 0;
    }
}

void TF_ConsultaClienteSefaz::executaConsultaSefaz() { ConsultaClientesRomaneio(romaneioConsulta); }

bool TF_ConsultaClienteSefaz::ExisteConsultaSefazRomaneio(double romaneio) {
    Consulta q;
    q.Linha("SELECT SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) TOTAL")
        .Linha("  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO CP")
        .Linha(" WHERE P.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO(+)")
        .Linha("   AND " + PedidosDoRomaneio(modo_ == TModo::Faturamento));
    q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
    q.Open();
    return q.Fields(0).AsFloat() > 0;
}

void TF_ConsultaClienteSefaz::LimpaResultado() {
    barraProgressoConsulta->SetPosition(0);
    lblConsultandoRomaneio->SetCaption("");
    redtResultado->Lines.Clear();
}

void TF_ConsultaClienteSefaz::EscreveResultado(const std::string& Texto, vcl::TColor Cor, vcl::TFontStyles Estilo) {
    redtResultado->SelAttributes.Color = Cor;
    redtResultado->SelAttributes.Style = Estilo;
    redtResultado->AppendLine(Texto);
}

std::string TF_ConsultaClienteSefaz::UltimoBloqueioCliente(double cliente) {
    Consulta q;
    q.Linha("SELECT TIPO")
        .Linha("  FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE")
        .Linha(" WHERE CODIGO_CLIENTE = :CLIENTE")
        .Linha(" ORDER BY DATA DESC NULLS LAST, ID_HISTORICO_BLOQUEIO DESC");
    q.ParamByName("CLIENTE").SetAsFloat(cliente);
    q.Open();
    return q.IsEmpty() ? "N" : q.Fields(0).AsString();
}

bool TF_ConsultaClienteSefaz::ClienteDeveSerConsultado(double cliente) {
    Consulta q;
    q.Linha("SELECT NVL(E.IGNORAR_CONSULTA_SEFAZ, 0) IGNORAR")
        .Linha("  FROM KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE E")
        .Linha(" WHERE C.ID_ENTIDADE = E.ID_ENTIDADE(+)")
        .Linha("   AND C.CODIGO_CLIENTE = :CLIENTE");
    q.ParamByName("CLIENTE").SetAsFloat(cliente);
    q.Open();
    double ignorar = q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
    return !(ignorar != 0 && cliente != 0);
}

void TF_ConsultaClienteSefaz::ConsultaClientesRomaneio(double romaneio) {
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();

    bool faturamento = modo_ == TModo::Faturamento;
    const char* colunaSituacao = faturamento ? "SITUACAO_SEFAZ_FATURAMENTO" : "SITUACAO_SEFAZ_EXPEDICAO";

    // The orders and customers to check, each part once per check type.
    auto parte = [&](int tipo) {
        std::string cliente = tipo == 1 ? "P.CODIGO_CLIENTE" : "P.CODIGO_CLIENTE_REMESSA";
        std::string s = "SELECT P.SEQUENCIAL_PEDIDO, " + std::to_string(tipo) +
                        " TIPO_CONSULTA, P.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CGC, C.UF,"
                        " NVL(C.NOME_FANTAZIA, ' ') NOME_FANTASIA, C.TIPO_PESSOA"
                        "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_FIN.CLIENTE C";
        if (!faturamento) s += ", KORVA_VEN.ENTIDADE E, KORVA_VEN.ROMANEIO R";
        s += " WHERE P.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO(+)"
             "   AND C.CODIGO_CLIENTE = " + cliente;
        if (faturamento) {
            s += "   AND " + PedidosDoRomaneio(true) +
                 "   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1";
            if (tipo == 2) s += "   AND NVL(CP.GERAR_NOTA_REMESSA, 1) = 1";
        } else {
            s += "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                 "   AND " + PedidosDoRomaneio(false) +
                 "   AND C.ID_ENTIDADE = E.ID_ENTIDADE(+)"
                 "   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1"
                 "   AND NVL(E.IGNORAR_CONSULTA_SEFAZ, 0) = 0"
                 "   AND (NVL(R.LOCAL_EXPEDICAO, ' ') <> 'M' OR (R.LOCAL_EXPEDICAO = 'M' AND P.LOCAL_EXPEDICAO = 'L'))";
            if (tipo == 2) s += "   AND NVL(CP.GERAR_NOTA_REMESSA, 0) = 1";
        }
        return s;
    };
    std::vector<TPedidoConsulta> pedidos;
    {
        Consulta q;
        q.Linha(parte(1)).Linha(" UNION ALL ").Linha(parte(2)).Linha(" ORDER BY 1, 2");
        q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TPedidoConsulta p;
            p.Pedido = q.Fields(0).AsFloat();
            p.Tipo = int(q.Fields(1).AsInteger());
            p.Empresa = q.Fields(2).AsFloat();
            p.Cliente = q.Fields(3).AsFloat();
            p.Cgc = q.Fields(4).AsString();
            p.Uf = q.Fields(5).AsString();
            p.Fantasia = rtl::PadRight(rtl::Copy(q.Fields(6).AsString(), 1, 22), 22);
            p.TipoPessoa = q.Fields(7).AsString();
            pedidos.push_back(std::move(p));
        }
    }
    if (pedidos.empty()) {
        EscreveResultado("NÃO EXISTEM PEDIDOS PARA CONSULTAR", vcl::clBlack);
        return;
    }

    barraProgressoConsulta->Max = int(pedidos.size());
    lblConsultandoRomaneio->SetCaption("Consultando o Romaneio... " + Numero(romaneio));
    EscreveResultado(kSeparador, vcl::clBlack);
    EscreveResultado("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |", vcl::clBlack);
    EscreveResultado(kSeparador, vcl::clBlack);

    // An occurrence carries a file only when this step received an answer.
    auto ocorrencia = [&](const TPedidoConsulta& p, const std::string& historico, const std::string& resposta) {
        Consulta q;
        q.Linha("INSERT INTO KORVA_FIN.OCORRENCIA_CLIENTE")
            .Linha("  (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA,")
            .Linha("   HISTORICO, DATA_CRIACAO, USUARIO, ARQUIVO, NOME_ARQUIVO)")
            .Linha("VALUES (KORVA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'Z', 0,")
            .Linha("   :HISTORICO, SYSDATE, USER, :ARQUIVO, :NOME_ARQUIVO)");
        q.ParamByName("CODIGO_CLIENTE").SetAsFloat(p.Cliente);
        q.ParamByName("HISTORICO").SetAsString(historico);
        q.ParamByName("ARQUIVO").SetAsString(resposta);
        q.ParamByName("NOME_ARQUIVO")
            .SetAsString(resposta.empty() ? "" : U_Geral::SomenteNumeros(p.Cgc) + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) + ".xml");
        q.ExecSQL();
    };
    auto situacao = [&](const TPedidoConsulta& p, const char* letra) {
        Consulta q;
        q.Linha("UPDATE /*PRG #9001*/ KORVA_VEN.PEDIDO")
            .Linha(std::string("   SET ") + colunaSituacao + " = DECODE(:TIPO, 1, :SITUACAO, " + colunaSituacao + "),")
            .Linha("       SITUACAO_SEFAZ_REMESSA = DECODE(:TIPO, 2, :SITUACAO, SITUACAO_SEFAZ_REMESSA)")
            .Linha(" WHERE SEQUENCIAL_PEDIDO = :PEDIDO");
        q.ParamByName("TIPO").SetAsInteger(p.Tipo);
        q.ParamByName("SITUACAO").SetAsString(letra);
        q.ParamByName("PEDIDO").SetAsFloat(p.Pedido);
        q.ExecSQL();
    };
    auto bloqueia = [&](const TPedidoConsulta& p) {
        Consulta q;
        q.Linha("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE")
            .Linha("  (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)")
            .Linha("VALUES (KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ',")
            .Linha("   'B', :CODIGO_CLIENTE, USER, 7)");
        q.ParamByName("CODIGO_CLIENTE").SetAsFloat(p.Cliente);
        q.ExecSQL();
    };
    // Whether the current order has already been counted, as blocked or
    // as not consulted; a check that raises before counting it counts it as
    // not consulted.
    bool contado = false;
    auto anotaBloqueado = [&](const TPedidoConsulta& p) {
        bloqueado = true;
        sMsg += (sMsg.empty() ? "" : "\r") + Numero(p.Cliente);
        contado = true;
    };
    auto naoConsultado = [&] {
        qtdeNaoConsultado += 1;
        contado = true;
    };
    const char* naoConsultadoTexto =
        "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.";

    for (const TPedidoConsulta& p : pedidos) {
        barraProgressoConsulta->StepBy(1);
        std::string linha = "|" + rtl::PadLeft(Numero(p.Pedido), 8) + "|" + rtl::PadLeft(Numero(p.Cliente), 8) + "-" +
                            p.Fantasia + "|";
        contado = false;
        try {
            if (faturamento && !ClienteDeveSerConsultado(p.Cliente)) {
                ocorrencia(p, "Consulta Sefaz Destativada para este Cliente nos Parâmetros Comerciais.", "");
                situacao(p, "N");
                EscreveResultado(linha + " NAO CONSULTADO  |     NÃO    |", vcl::clBlack);
                naoConsultado();
            } else if (UltimoBloqueioCliente(p.Cliente) == "B") {
                EscreveResultado(linha + " NAO CONSULTADO  |     SIM    |", vcl::clRed);
                anotaBloqueado(p);
            } else if (p.TipoPessoa != "J") {
                situacao(p, "H");
                EscreveResultado(linha + (faturamento ? " HABILITADO      |     NAO    |" : " HABILITADO      |     NÃO    |"),
                                 vcl::clGreen);
            } else {
                int codigo = F_SEFAZ->ConsultaCNPJ(p.Empresa, p.Cgc, p.Uf);
                std::string resposta = F_SEFAZ->XMLCadastro.XML;
                switch (codigo) {
                    case 0:
                        ocorrencia(p, "Consulta Automática Sefaz", resposta);
                        situacao(p, "H");
                        EscreveResultado(linha + " HABILITADO      |     NÃO    |", vcl::clGreen);
                        break;
                    case 1:
                        // The registry's word blocks the list whatever becomes
                        // of the bookkeeping that follows.
                        anotaBloqueado(p);
                        ocorrencia(p, "Consulta Automática Sefaz", resposta);
                        bloqueia(p);
                        situacao(p, "B");
                        EscreveResultado(linha + " BLOQUEADO       |     SIM    |", vcl::clRed);
                        break;
                    case 9:
                        ocorrencia(p, naoConsultadoTexto, resposta);
                        situacao(p, "N");
                        EscreveResultado(linha + " NAO CONSULTADO  |     NÃO    |", vcl::clBlack);
                        naoConsultado();
                        break;
                    case -1:
                        ocorrencia(p, "Consulta Automática Sefaz", resposta);
                        situacao(p, "H");
                        EscreveResultado(linha + " ISENTO          |     NÃO    |", vcl::clGreen);
                        break;
                    default:
                        ocorrencia(p, naoConsultadoTexto, resposta);
                        situacao(p, "N");
                        EscreveResultado(linha + " NAO CONSULTADO |     NÃO     |", vcl::clBlack);
                        naoConsultado();
                        break;
                }
            }
        } catch (const std::exception&) {
            EscreveResultado("***ERRO NA CONSULTA A SEFAZ***", vcl::clRed);
            // An order whose check failed was not verified: the caller asks
            // for its release instead of billing it as checked.
            if (!contado) naoConsultado();
        }
    }
    EscreveResultado(kSeparador, vcl::clBlack);
}

bool TF_ConsultaClienteSefaz::validarPedidosSemConsulta() {
    Consulta q;
    q.Linha("SELECT LIBERA_PEDIDO_SEM_SINTEGRA").Linha("  FROM KORVA_RH.FUNCIONARIO").Linha(" WHERE USERNAME = :USUARIO");
    q.ParamByName("USUARIO").SetAsString(rtl::Trim(U_KORVA::RetornaUsuario()));
    q.Open();
    if (q.IsEmpty() || q.Fields(0).AsFloat() != 1) {
        vcl::MessageDlg("Usuário sem permissão para Liberar Romaneio", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    std::unique_ptr<TF_ExpedicaoLogin> login(vcl::CreateForm<TF_ExpedicaoLogin>(this));
    login->ShowModal();
    return login->Conectou == 1;
}
