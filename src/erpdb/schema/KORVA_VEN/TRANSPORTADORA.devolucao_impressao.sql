-- The carrier's address, state registration, telephones and vehicle plate.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD (
  ENDERECO            VARCHAR2(100),
  NUMERO              VARCHAR2(10),
  BAIRRO              VARCHAR2(60),
  CIDADE              VARCHAR2(100),
  CEP                 VARCHAR2(10),
  UF                  VARCHAR2(2),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  TELEFONE            VARCHAR2(20),
  FAX                 VARCHAR2(20),
  PLACA_VEICULO       VARCHAR2(10)
);
