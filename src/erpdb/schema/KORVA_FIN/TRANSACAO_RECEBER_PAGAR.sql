-- A payment transaction of a settlement that offsets receivables against
-- payables of the same partner.
CREATE TABLE KORVA_FIN.TRANSACAO_RECEBER_PAGAR (
  ID_TRANSACAO_RECEBER_PAGAR  NUMBER NOT NULL PRIMARY KEY,
  ID_TRANSACAO_LIQUIDACAO     NUMBER,
  DATA                        DATE
);
