-- The open notes whose items the clerk changes on the items tab and the item
-- screen, made whole: each item stored saves the note's header too, so the
-- header must pass its own checks.
-- 66001 is an NF-e (model 55) and carries its supplier's access key; the
-- keys of 66001 and 84001 name February 2026, so their issue dates are that
-- day, whatever the day the demo database is made.
UPDATE KORVA_MAT.NOTA_ENTRADA
   SET DATA_EMISSAO = DATE '2026-02-28', CHAVE_ACESSO_NFE = '35260266123456000110550010000660011099660012'
 WHERE SEQUENCIAL_NOTA_ENTRADA = 9966001;
UPDATE KORVA_MAT.NOTA_ENTRADA SET DATA_EMISSAO = DATE '2026-02-27' WHERE SEQUENCIAL_NOTA_ENTRADA = 84001;
-- 83001 (FRIGOSUL, Paraná) and 98301 (AGROSEMENTES) are NF-e too, and
-- "Adiciona" stores the header before the new item opens: they carry their
-- suppliers' keys, of February 2026 as well.
UPDATE KORVA_MAT.NOTA_ENTRADA
   SET DATA_EMISSAO = DATE '2026-02-26', CHAVE_ACESSO_NFE = '41260283123456000190550010000830011099830014'
 WHERE SEQUENCIAL_NOTA_ENTRADA = 9983001;
UPDATE KORVA_MAT.NOTA_ENTRADA
   SET DATA_EMISSAO = DATE '2026-02-26', CHAVE_ACESSO_NFE = '35260266123456000110550010000983011098300019'
 WHERE SEQUENCIAL_NOTA_ENTRADA = 9830001;
-- "COMPRA DE INSUMOS" puts the supplies it buys into stock: without it the
-- item screen zeroes the quantities of a note without purchase orders.
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 8401;
-- 84001's boxes carry the taxation type of their ICMS situation, as the item
-- screen stores it (without it the screen takes the taxed box for untaxed and
-- zeroes its 12 %), and the second box the fiscal data of the first.
UPDATE KORVA_MAT.ITEM_ENTRADA
   SET CODIGO_SITUACAO_TRIBUTARIA = NVL(CODIGO_SITUACAO_TRIBUTARIA, '090'),
       CODIGO_BASE_CREDITO = NVL(CODIGO_BASE_CREDITO, 1), CODIGO_TIPO_CREDITO = NVL(CODIGO_TIPO_CREDITO, 101),
       SITUACAO_TRIBUTARIA_IPI = NVL(SITUACAO_TRIBUTARIA_IPI, '49'),
       SITUACAO_TRIBUTARIA_PIS = NVL(SITUACAO_TRIBUTARIA_PIS, '70'),
       SITUACAO_TRIBUTARIA_COFINS = NVL(SITUACAO_TRIBUTARIA_COFINS, '70')
 WHERE SEQUENCIAL_ITEM_ENTRADA = 9950002;
UPDATE KORVA_MAT.ITEM_ENTRADA I
   SET CODIGO_TIPO_TRIBUTACAO = (SELECT S.CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA S
                                  WHERE S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA)
 WHERE I.SEQUENCIAL_ITEM_ENTRADA IN (9950001, 9950002);
