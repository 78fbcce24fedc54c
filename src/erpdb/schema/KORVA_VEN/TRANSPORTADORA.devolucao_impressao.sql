-- The carrier's address, state registration, telephones and vehicle plate.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD (
  CIDADE              VARCHAR2(100),
  CEP                 VARCHAR2(10),
  TELEFONE            VARCHAR2(20),
  FAX                 VARCHAR2(20),
  PLACA_VEICULO       VARCHAR2(10)
);
