-- The serial and plate (registration) numbers of each asset unit.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA_BEM ADD (
  NUMERO_SERIE           VARCHAR2(50),
  NUMERO_PLACA_REGISTRO  VARCHAR2(50)
);
