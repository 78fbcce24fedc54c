-- The warehouse's code as the item tables carry it; the stand-in keys
-- warehouses by ID_ALMOXARIFADO and keeps the code equal to it.
ALTER TABLE KORVA_MAT.ALMOXARIFADO ADD (
  CODIGO_ALMOXARIFADO  NUMBER
);
