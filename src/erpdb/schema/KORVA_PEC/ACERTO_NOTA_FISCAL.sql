-- The settlement's inbound notes: TIPO "F" the producer's note, "P" our
-- own; a complementary note points at its "F" note.
CREATE TABLE KORVA_PEC.ACERTO_NOTA_FISCAL (
  ID_ACERTO_NOTA_FISCAL    NUMBER NOT NULL PRIMARY KEY,
  ID_ACERTO                NUMBER,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER,
  TIPO                     VARCHAR2(1),
  ID_NOTA_FISCAL           NUMBER,
  ID_NOTA_COMPLEMENTAR     NUMBER
);
