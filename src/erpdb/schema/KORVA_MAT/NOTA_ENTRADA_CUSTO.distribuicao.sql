-- A distribution line's accounting account and where it came from: "M"
-- typed on the note's screen, "A" carried from the items' own distribution.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA_CUSTO ADD (
  CODIGO_CONTA_CONTABIL  NUMBER,
  ORIGEM                 VARCHAR2(1)
);
