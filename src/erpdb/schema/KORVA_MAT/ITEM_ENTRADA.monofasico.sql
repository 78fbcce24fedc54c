-- The blend index of a fuel item (percent of the blended product), which
-- sets the monophasic ICMS bases.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  PERCENTUAL_INDICE_MISTURA  NUMBER(9,4)
);
