-- One field of a bar-code type: the characters POSICAO to POSICAO + TAMANHO - 1
-- of the bar code (TIPO 0) or of the digitable line (TIPO 1) go into the
-- column NOME_CAMPO of KORVA_FIN.TITULO_PAGAR_MODALIDADE.
CREATE TABLE KORVA_FIN.CONFIG_BOLETO (
  SEQUENCIAL_CONFIG_BOLETO  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_BANCO              NUMBER,
  ID_TIPO_CODBAR            NUMBER,
  ORDEM                     NUMBER,
  NOME_CAMPO                VARCHAR2(30),
  DESCRICAO                 VARCHAR2(100),
  POSICAO                   NUMBER,
  TAMANHO                   NUMBER,
  TIPO                      NUMBER(1)
);
