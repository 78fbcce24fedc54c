-- A return of purchased goods to the supplier as its NF-e text writes it:
-- the return's nature, carrier, plate, volumes and weights.
ALTER TABLE KORVA_MAT.NOTA_DEVOLUCAO ADD (
  CODIGO_NATUREZA_OPERACAO   NUMBER,
  SEQUENCIAL_TRANSPORTADORA  NUMBER,
  PLACA_VEICULO              VARCHAR2(10),
  UF_PLACA                   VARCHAR2(2),
  QUANTIDADE_VOLUMES         NUMBER,
  ESPECIE_VOLUMES            VARCHAR2(30),
  PESO_LIQUIDO               NUMBER(15,3),
  PESO_BRUTO                 NUMBER(15,3)
);
