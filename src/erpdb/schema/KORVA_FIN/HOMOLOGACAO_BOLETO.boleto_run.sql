-- The stored fingerprint's date, user and version (only version 1 exists).
ALTER TABLE KORVA_FIN.HOMOLOGACAO_BOLETO ADD (
  DATA_CHAVE_BOLETO     DATE,
  USUARIO_CHAVE_BOLETO  VARCHAR2(30),
  VERSAO_CHAVE_BOLETO   NUMBER
);
