-- The collection parameters the bank-slip service reads: how the account
-- collects ("P" through the service) and the expiry of the certificate the
-- service holds for it, with the days of warning before it.
ALTER TABLE KORVA_FIN.PARAMETROS_COBRANCA ADD (
  TIPO_COBRANCA_CONTA            VARCHAR2(1),
  CERTIFICADO_BOLETO_VENCIMENTO  DATE,
  CERTIFICADO_BOLETO_DIAS_AVISO  NUMBER
);
