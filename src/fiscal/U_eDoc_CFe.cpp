// The manager screen's CF-e send of a point-of-sale coupon through the SAT
// client: the coupon goes to processing, the SAT client sends, queries and
// prints it, and the outcome is logged in the caller's fita; send errors are
// logged and handed back, never raised.
#include "billing/edoc/U_SAT.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Comum.h"
#include "vcl/DBCtrls.h"

U_KORVA::TRetornoManager TF_eDoc::EnviarCFeSAT(double id_Cupom, vcl::TRxDBRichEdit* mmFita,
                                               const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio) {
    using U_eDoc_Comum::kCorFalha;
    using U_eDoc_Comum::kCorSucesso;
    const std::string tracos(40, '-');
    U_KORVA::TRetornoManager resultado;
    TSAT sat(id_Cupom, FtipoConexao);
    const auto linha = [&](const std::string& texto, vcl::TColor cor, bool negrito) {
        linhaCFe(mmFita, id_Cupom, texto, cor, negrito);
    };
    const auto fechar = [&] {
        linha(" ", vcl::clBlack, false);
        linha("Término do Envio da CFe ao SAT", vcl::clBlack, false);
        linha(tracos, vcl::clBlack, false);
    };
    try {
        RegistrarLogNFCe("", mmFita, id_Cupom);
        RegistrarLogNFCe(tracos, mmFita, id_Cupom);
        RegistrarLogNFCe("Início do Envio da CFe ao SAT", mmFita, id_Cupom);
        RegistrarLogNFCe(" ", mmFita, id_Cupom);
        setarCupomProcessamento(id_Cupom);
        const int vExisteCST900 = existeCST900NFCe(id_Cupom) ? 1 : 0;
        try {
            RegistrarLogNFCe("   Enviando arquivo...", mmFita, id_Cupom);
            TNFCe cfe;
            cfe.id_NFCe = id_Cupom;
            cfe.TipoEnvio = TipoEnvio;
            resultado = sat.enviarCFESat(vExisteCST900, cfe, parametrosCFe(id_Cupom), mmFita);
            RegistrarLogNFCe("   Aguardando retorno do SAT...", mmFita, id_Cupom);
            RegistrarLogNFCe("   Processando retorno do SAT...", mmFita, id_Cupom);
            if (resultado.situacao == "A") {
                linha("   Autorizado o uso da CFe", kCorSucesso, true);
            } else if (FormaEmissaoSelecionada.codigo == 1) {
                linha("   " + resultado.descricaoRetorno, kCorFalha, true);
            } else {
                const bool aceito = resultado.situacao == "R" || resultado.situacao == "C";
                linha("   " + resultado.descricaoRetorno, aceito ? kCorSucesso : kCorFalha, true);
            }
        } catch (const std::exception& e) {
            resultado.descricaoRetorno = e.what();
            try {
                linha("   " + resultado.descricaoRetorno, kCorFalha, true);
            } catch (const std::exception&) {
                // The failure is already in the result; a log that fails too adds nothing.
            }
        }
    } catch (...) {
        fechar();
        throw;
    }
    fechar();
    return resultado;
}
