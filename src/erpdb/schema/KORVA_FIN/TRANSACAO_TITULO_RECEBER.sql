-- The receivable titles a payment transaction settled (the receivable side
-- of an offset against payables of the same partner).
CREATE TABLE KORVA_FIN.TRANSACAO_TITULO_RECEBER (
  ID_TRANSACAO_TITULO_RECEBER  NUMBER NOT NULL PRIMARY KEY,
  ID_TRANSACAO_RECEBER_PAGAR   NUMBER,
  SEQUENCIAL_TITULO_RECEBER    NUMBER
);
