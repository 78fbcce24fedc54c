-- Whether payments in a foreign currency are kept by their payment
-- currency (1) rather than by the configured foreign currencies; the edit
-- mask of CPF numbers beside the CNPJ one.
ALTER TABLE KORVA.CONFIG_KORVA ADD (
  MASCARA_CPF                VARCHAR2(30)
);
