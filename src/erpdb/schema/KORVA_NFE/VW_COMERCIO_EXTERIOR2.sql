-- Where the goods of an export NF-e (an item of a 7xxx CFOP) leave the
-- country: the port of origin of its invoice's order, else the note's own
-- place of shipment. The port's state and name go together, its name cut to
-- the layout's 60 characters; a port registered without its state leaves
-- the note's own place.
CREATE OR REPLACE VIEW KORVA_NFE.VW_COMERCIO_EXTERIOR2 AS
  SELECT X.ID_NOTA_FISCAL,
         X.UF_EMBARQUE,
         X.LOCAL_EMBARQUE
    FROM (SELECT N.ID_NOTA_FISCAL,
                 CASE WHEN PO.UF IS NOT NULL AND PO.LOCAL_PORTO IS NOT NULL THEN PO.UF ELSE N.UF_EMBARQUE END UF_EMBARQUE,
                 CASE WHEN PO.UF IS NOT NULL AND PO.LOCAL_PORTO IS NOT NULL THEN PO.LOCAL_PORTO ELSE N.LOCAL_EMBARQUE END
                   LOCAL_EMBARQUE
            FROM KORVA_NFE.NOTA_FISCAL N
            LEFT JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
            LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
            LEFT JOIN (SELECT SEQUENCIAL_PORTO, UF, RTRIM(SUBSTR(DESCRICAO, 1, 60)) LOCAL_PORTO FROM KORVA_VEN.PORTO) PO
              ON PO.SEQUENCIAL_PORTO = P.SEQUENCIAL_PORTO
           WHERE EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I
                          WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND SUBSTR(I.CFOP, 1, 1) = '7')) X
   WHERE X.UF_EMBARQUE IS NOT NULL
     AND X.LOCAL_EMBARQUE IS NOT NULL;
