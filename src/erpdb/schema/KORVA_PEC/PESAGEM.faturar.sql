-- A truck loaded at two places is weighed after the first (the boxes,
-- place 1) and again after the second (the hanging meat, place 2).
ALTER TABLE KORVA_PEC.PESAGEM ADD (
  PESO_BRUTO_PARCIAL     NUMBER,
  LOCAL_PESAGEM_PARCIAL  NUMBER,
  LOCAL_PESAGEM_FINAL    NUMBER
);
