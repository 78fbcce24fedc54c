-- Inbound production lots and the expedition pallet they were put on.
CREATE TABLE KORVA_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA      NUMBER NOT NULL PRIMARY KEY,
  ID_PALLET_EXPEDICAO  NUMBER
);
