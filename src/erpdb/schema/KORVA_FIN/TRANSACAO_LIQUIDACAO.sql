-- A settlement transaction: one act that settles titles, in a currency.
CREATE TABLE KORVA_FIN.TRANSACAO_LIQUIDACAO (
  ID_TRANSACAO_LIQUIDACAO  NUMBER NOT NULL PRIMARY KEY,
  DATA                     DATE,
  CODIGO_INDICE            NUMBER,
  USUARIO                  VARCHAR2(30)
);
