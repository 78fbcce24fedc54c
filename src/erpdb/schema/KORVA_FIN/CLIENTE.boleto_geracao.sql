-- The customer's postal code, billing address and own daily interest.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  CEP                     VARCHAR2(10),
  CIDADE                  VARCHAR2(100),
  ENDERECO_COBRANCA       VARCHAR2(100),
  NUMERO_COBRANCA         VARCHAR2(10),
  BAIRRO_COBRANCA         VARCHAR2(60),
  CEP_COBRANCA            VARCHAR2(10),
  UTILIZA_MORA_DIARIA     NUMBER(1),
  PERCENTUAL_MORA_DIARIA  NUMBER(15,4)
);
