-- An inbound note of the company's own issue as its NF-e text writes it:
-- carrier, plate, freight, volumes, weights, the farm it comes from and
-- its observations.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  SEQUENCIAL_TRANSPORTADORA  NUMBER,
  PLACA_VEICULO              VARCHAR2(10),
  UF_PLACA                   VARCHAR2(2),
  TIPO_FRETE                 VARCHAR2(1),
  FRETE                      NUMBER(15,2),
  ESPECIE_VOLUMES            VARCHAR2(30),
  PESO_LIQUIDO               NUMBER(15,3),
  PESO_BRUTO                 NUMBER(15,3),
  ID_PROPRIEDADE_RURAL       NUMBER,
  OBSERVACOES                VARCHAR2(4000)
);
