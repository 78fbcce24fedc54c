-- The settlement's return notes (outbound and inbound).
CREATE TABLE KORVA_PEC.ACERTO_NOTA_DEVOLUCAO (
  ID_ACERTO       NUMBER NOT NULL,
  ID_NOTA_FISCAL  NUMBER NOT NULL
);
