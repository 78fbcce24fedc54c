-- The points of sale's customers (TIPO_PESSOA "F" person, "J" company, "E"
-- foreign; UF "EX" abroad) with the entity they are.
CREATE TABLE KORVA_PDV.CLIENTE (
  CODIGO_CLIENTE      NUMBER NOT NULL PRIMARY KEY,
  ID_ENTIDADE         NUMBER,
  RAZAO_SOCIAL        VARCHAR2(200),
  TIPO_PESSOA         VARCHAR2(1),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  SUFRAMA             VARCHAR2(20),
  ENDERECO            VARCHAR2(100),
  NUMERO              VARCHAR2(10),
  BAIRRO              VARCHAR2(60),
  CIDADE              VARCHAR2(100),
  UF                  VARCHAR2(2),
  CEP                 VARCHAR2(10),
  FONE                VARCHAR2(20)
);
