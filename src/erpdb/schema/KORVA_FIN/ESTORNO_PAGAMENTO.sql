-- A reversal of payments: the bank movement it reversed and the one it
-- generated to give the money back.
CREATE TABLE KORVA_FIN.ESTORNO_PAGAMENTO (
  ID_ESTORNO_PAGAMENTO    NUMBER NOT NULL PRIMARY KEY,
  ID_MOVIMENTO_ESTORNADO  NUMBER,
  ID_MOVIMENTO_GERADO     NUMBER,
  DATA                    DATE,
  USUARIO                 VARCHAR2(30)
);
