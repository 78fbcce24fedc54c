-- A reversal of payments: the bank movement that gave the money back.
CREATE TABLE KORVA_FIN.ESTORNO_PAGAMENTO (
  ID_ESTORNO_PAGAMENTO           NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER,
  DATA                           DATE,
  USUARIO                        VARCHAR2(30)
);
