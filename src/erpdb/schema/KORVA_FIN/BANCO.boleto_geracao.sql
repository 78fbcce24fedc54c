-- The bank's slip settings: what the document number is (NUMERO_DOCUMENTO_BOLETO
-- "P" order, "N" invoice, else the title), where it is paid, whose slip-number
-- counter runs (TIPO_NUMERACAO_BOLETO "B" or null the bank's NUMERO_BOLETO,
-- "C" the account's), its payee code and its observation and layout texts.
ALTER TABLE KORVA_FIN.BANCO ADD (
  NUMERO_DOCUMENTO_BOLETO  VARCHAR2(1),
  LOCAL_PAGAMENTO          VARCHAR2(200),
  TIPO_NUMERACAO_BOLETO    VARCHAR2(1),
  NUMERO_BOLETO            NUMBER,
  CODIGO_EMPRESA_BANCO     VARCHAR2(30),
  DIGITO_EMPRESA_BANCO     VARCHAR2(2),
  OBSERVACAO_BOLETO        VARCHAR2(4000),
  HTML_BOLETO_COBREBEMX    CLOB
);
